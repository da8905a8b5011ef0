#pragma once
// What a serial program's recorder differs in, as its description hands it to the shared recorder
// window: the record it keeps and the files it reads and writes, the overload substitutes of a
// sample, what a sample takes from the main window besides the main reading, the lines of its text
// export and its data list, the cursor readout's PF panel and the units the Y axis names. The defaults are
// the 94w/95w program's.
#include "series/streaming/SerialRecords.h"
#include "series/streaming/SerialSample.h"

#include <QString>
#include <cstdint>
#include <span>
#include <string>

namespace series::streaming {

class TFormMain;
class TGraphicalForm;

// Files whose name holds Tag are read with Layout: the tag anywhere in the name as typed, or, for
// a recorder whose tags are extensions, as the name's extension in any case.
struct LayoutByName {
    const char* Tag;
    const TRecordLayout* Layout;
};
inline constexpr LayoutByName kG51Files[] = {{".g51", &kSerialRecordLayout}};

// The Y axis of the cursor readout names these codes' units as given, others by the unit text.
struct AxisUnit {
    FunctionCode Code;
    const char* Label;
};
inline constexpr AxisUnit kStreamingAxisUnits[] = {
    {fc::kFarad, "(uF)"}, {fc::kOhm, "(Ohm)"}, {fc::kOhmHigh, "(Ohm)"}};

// The sub fields of a sample: the sub display's text and unit and the mode flags.
void TakeSubDisplay(const TFormMain& main, TRecordTexts& texts);

// The data list's line of the record at DataBuffer index `index`: number, time, display text with
// prefix and unit (" Ohm" for the ohm codes), and "," sub display " " sub unit when the sub display
// is not blank.
void AppendSubDisplayListLine(std::string& out, int32_t index, const TARecord& record);
// The text export's line: the data list's line and CR LF.
void AppendSubDisplayLine(std::string& out, int32_t index, const TARecord& record);

// The sub field of a 76-byte record: the main window's sub-display text (the 73w meter's power
// factor; empty for a meter without a sub display).
void TakeSubText(const TFormMain& main, TRecordTexts& texts);

// The data list's line of a 76-byte record: as the 96-byte record's as far as the unit, then
// " ,PF=" and the sub text when there is one.
void AppendSubTextListLine(std::string& out, int32_t index, const TARecord& record);

// The text export's line of a 76-byte record, with its CR LF: number, time and the value in the
// general form of seven digits, and "," sub text when there is one.
void AppendSubTextLine(std::string& out, int32_t index, const TARecord& record);

// The sub reading of a record as the graph viewer shows it: the sub display's text and its unit.
QString SubReadingText(const TARecord& record);

struct SerialRecorder {
    // DataBuffer's record as the temporary file and the data-logger files hold it (RecordSize).
    const TRecordLayout* Record = &kSubDisplayRecordLayout;
    // The data-logger files: the extension and filters of the open and save dialogs.
    const char* DataFileExt = "g52";
    const char* OpenFilter =
        "Data Logger files(*.g52)|*.g52|Data Logger files(*.g51)|*.g51|Temporary files(*.TMP)|*.tmp";
    const char* SaveFilter = "Data Logger files(*.g52)|*.g52";
    // The open dialog's default extension where it is not DataFileExt; null: DataFileExt.
    const char* OpenDefaultExt = nullptr;
    // Files read with another record than Record: the first entry whose tag the file name holds.
    std::span<const LayoutByName> OtherFiles = kG51Files;
    bool TagsAreExtensions = false;
    // The record of a file that no tag names; null: Record.
    const TRecordLayout* UntaggedFiles = nullptr;

    // From the main window's reading to the plotted value, with the overload substitutes.
    ValueRule TakeValue = PlainSampleValue;
    std::span<const OverloadRow> Overloads = kStreamingOverloads;
    void (*TakeSubFields)(const TFormMain& main, TRecordTexts& texts) = TakeSubDisplay;
    void (*AppendExportLine)(std::string& out, int32_t index, const TARecord& record) = AppendSubDisplayLine;
    void (*AppendListLine)(std::string& out, int32_t index,
                           const TARecord& record) = AppendSubDisplayListLine;

    bool ShowsPFPanel = false;   // Label3 and PFPanel stay visible beside the cursor readout
    bool ViewerPFLabels = false; // a "PF" caption stands before each of the viewer's sub panels
    // The graph viewer's sub panels of a record, and the word after them (none when null: the
    // panels stay hidden).
    QString (*ViewerSubText)(const TARecord& record) = SubReadingText;
    QString (*ViewerSubFuncText)(const TARecord& record) = nullptr;
    // The import of the meter's memory behind the import button and its File menu item; none: the
    // button is hidden and the item only stops the link.
    void (*ImportMeterMemory)(TGraphicalForm& recorder) = nullptr;
    bool DottedGrid = true; // the chart's grid: dotted, or the thin grid the chart starts with
    std::span<const AxisUnit> AxisUnits = kStreamingAxisUnits;
    // The graph viewer's chart draws its grid dotted, as the recorder's does; else thin.
    bool ViewerDottedGrid = false;

    // A recorder window of the program's own, built on the shared one; null: the shared one.
    TGraphicalForm* (*MakeWindow)(const SerialRecorder& recorder) = nullptr;
};

// The record with which a file at path is read.
const TRecordLayout& LayoutOfFile(const SerialRecorder& recorder, const QString& path);

} // namespace series::streaming
