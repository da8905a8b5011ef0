#include "series/polled/71w/Recorder71w.h"

#include "platform/ui/Messages.h"
#include "platform/ui/Numbers.h"
#include "records/FixedText.h"
#include "records/SerialRecord.h"
#include "series/polled/71w/UnitImportMain.h"
#include "series/streaming/Main4.h"

#include <QApplication>

namespace series::pt71w {

namespace {

using streaming::OverloadRow;
namespace c = streaming::overload_codes;

constexpr FunctionCode kDecibel = 8192;
constexpr FunctionCode kSecondPercent = fc::kPercent | fc::kDc;

constexpr FunctionCode kCountCodes[] = {fc::kVolt,     fc::kAcVolt,    fc::kAcDcVolt,
                                        fc::kAcAmpere, fc::kDcAmpere,  fc::kAcDcAmpere};
constexpr FunctionCode kSecondVoltCodes[] = {fc::kVolt | fc::kVoltSecondMode};
constexpr FunctionCode kFullScaleCodes[] = {fc::kDegreeC, fc::kDegreeF, kDecibel};
constexpr FunctionCode kPercentCodes[] = {fc::kPercent, kSecondPercent};

constexpr OverloadRow kRows[] = {
    {kCountCodes, 6.6},
    {kSecondVoltCodes, 2.2},
    {c::kFarad, 5.5},
    {kFullScaleCodes, 1100, false},
    {c::kNineNine, 9.9},
    {c::kHighOhm, 1000, false},
    {kPercentCodes, 110, false},
};

// Every file is read as 68-byte records.
constexpr std::span<const streaming::LayoutByName> kNoOtherFiles;

// number, time and the plotted value in the general format.
void AppendValueLine(std::string& out, int32_t index, const streaming::TARecord& record) {
    out.append(std::to_string(int64_t{index} + 1)).append(",");
    out.append(FixedText(record.TimeStr)).append(",");
    out.append(FormatNumber("%.7G", record.Value)).append("\r\n");
}

} // namespace

const std::span<const OverloadRow> kOverloads = kRows;

streaming::SerialRecorder Recorder() {
    streaming::SerialRecorder recorder;
    recorder.Record = &kSerialRecordLayout;
    recorder.DataFileExt = "g51";
    recorder.OpenFilter = "Data Logger files(*.g51)|*.g51|Temporary files(*.TMP)|*.tmp|All files(*.*)|*.*";
    recorder.SaveFilter = "Data Logger files(*.g51)|*.g51";
    recorder.OtherFiles = kNoOtherFiles;
    recorder.Overloads = kOverloads;
    recorder.TakeSubFields = nullptr;
    recorder.AppendExportLine = AppendValueLine;
    recorder.ViewerSubText = nullptr;
    recorder.ViewerDottedGrid = true;
    return recorder;
}

void OpenMaxMinWindow(streaming::TGraphicalForm&) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SendMessage(streaming::FormMain, UM_MAIN_UNLINK);
    QApplication::restoreOverrideCursor();
    if (FormImport) FormImport->ShowModal();
}

} // namespace series::pt71w
