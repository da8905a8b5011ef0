#pragma once
// What a serial program of the family differs in, as its entry hands it to the serial
// generation's shared windows: its link unit, how linking treats the port and the poll timer, its
// port dialog, the poll loop's tables, the digital meter's layout, its windows, menus and about
// box. The shared windows never ask which program they serve; they read this description.
#include "link/UnitTextTables.h"
#include "series/streaming/AnalogDial.h"
#include "series/streaming/FrameReading.h"
#include "series/streaming/ReadingFormat.h"
#include "series/streaming/SerialRecorder.h"
#include "shell/Rscomm.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

class TForm;

namespace series::streaming {

class TFormMain;
class TDigitalMeterForm;

// The port dialog: the list of COM1 to COM127 that open when it is shown, or the radio buttons
// COM1 to COM8 that the start-up probe enabled.
enum class PortDialogKind { PortList, RadioButtons };

// The digital meter's panels and resize rules.
enum class DigitalLayout {
    ModeSubAndMain,     // mode and sub display above the main display, fonts by the scaled rule
    SubUnderMain,       // the sub display along the bottom of the main value, scaled fonts
    SubUnderMainWhole,  // the same panels with fonts by whole divisions of the widths
    SingleDisplay,      // the main display alone, fonts by whole divisions
    OwnPanels,          // a program's own digital meter places its panels itself
};

// The windows a program creates at start-up, in its order; the main window comes first always.
// IntervalOption, Viewer, ViewerExportOptions, Progress, ExportOptions and LineColor are the
// recorder's: the acquisition interval, the graph viewer and its export options, the progress
// window of a file load (whose Abort asks first), the export options and the line-colour dialog
// (made, never shown: the recorder picks its line's colour itself).
// DataGrid is a data grid of the program's own, made by its description, which the data-list
// button and the tiling then take in place of the page list.
enum class Window {
    PortDialog,
    About,
    AutoMessage,
    DigitalMeter,
    AnalogMeter,
    DataPageList,
    LimitDialog,
    Comparator,
    Recorder,
    IntervalOption,
    Viewer,
    ViewerExportOptions,
    Progress,
    ExportOptions,
    Own, // the program's own windows, made by its description
    LineColor,
    DataGrid
};

// Where the tile command puts the recorder and the data list.
enum class TileLayout {
    RecorderRight,  // the recorder right of the digital meter, the data list under the analog meter
    RecorderBelow,  // the recorder across the screen under the digital meter, the data list right of it
};

// Where the page list opens.
enum class PageListPlace {
    // Under the main window, the digital meter and the analog meter (whether shown or not), a
    // quarter of the screen wide, down to the task bar; visible.
    UnderTheMeters,
    // Right of the digital meter and as high, hidden: a program whose own data grid is the list it
    // shows; maximized it reaches down to the task bar.
    BesideTheDigitalMeter,
};

// Readings the program refuses: the link ends and a warning box says why.
struct RefusedReadings {
    std::span<const FunctionCode> Codes;
    int MessageId; // the warning's number in its caption
    const char* Text; // UTF-8
};

// The windows of the serial generation's canonical program, in their order.
inline constexpr Window kSerialWindows[] = {
    Window::PortDialog,     Window::About,         Window::AutoMessage,
    Window::DigitalMeter,   Window::AnalogMeter,   Window::DataPageList,
    Window::LimitDialog,    Window::Comparator,    Window::Recorder,
    Window::IntervalOption, Window::Viewer,        Window::ViewerExportOptions,
    Window::Progress,       Window::ExportOptions, Window::LineColor};

struct SerialProgram {
    // The build: the model-name string of the title and the about box, and the strings of the
    // about box's lines after it (title, version, date, two notices).
    int ModelStringId = 0;
    std::array<int, 5> AboutStrings{1, 2, 3, 4, 5};

    // The link unit. ReadDisplayFrame gives 1 for a frame and leaves the reading alone otherwise.
    TPortHandle (*OpenLinkPort)(int port) = nullptr;
    int32_t (*ReadDisplayFrame)(serial::SerialPort* port, FrameReading& reading) = nullptr;
    // What linking does besides starting the timer (a program that raises or lowers a control
    // line); none when null.
    void (*OnLink)(serial::SerialPort* port) = nullptr;

    // The poll timer: its interval in the form, and the one linking sets (none: it stays).
    int PollIntervalMs = 750;
    std::optional<int> LinkedIntervalMs;
    bool PurgeOnLink = false;         // linking drops what waits in the receive buffer
    bool ClearPanelsOnUnlink = false; // unlinking empties the digital meter
    int MissThreshold = 3;            // failed reads in a row before the "No data received." window

    PortDialogKind PortDialog = PortDialogKind::RadioButtons;
    // The start-up probe and the radio buttons cover COM1 to this (at most 8).
    int ProbedPorts = 8;
    bool HelpHasContents = false; // the Help menu lists Contents and Index (disabled) above About

    // The poll loop's tables: formats by function code, unit texts, the AC/DC panel's texts and the
    // analog meter's counts; and the analog meter's dial.
    const FormatTable* Formats = &kSerialFormats;
    const UnitTextTables* UnitTexts = nullptr;
    std::span<const UnitRow> AcDcTexts = kSerialAcDcTexts;
    const AnalogTable* AnalogScales = &kSerialAnalogScales;
    const DialTable* Dial = &kSerialDial;
    // The prefix and unit panels' point sizes for their widths and the reading's code; null leaves
    // them alone.
    int (*UnitPanelPointSize)(int width, FunctionCode code) = nullptr;
    int (*FuncPanelPointSize)(int width, FunctionCode code) = nullptr;
    // The sub display and the mode panel of a reading; null where the meter has none.
    void (*ShowSubDisplay)(TFormMain& form) = nullptr;
    void (*ShowMode)(TFormMain& form) = nullptr;

    // Readings that end the link; none when null.
    const RefusedReadings* Refused = nullptr;

    DigitalLayout Layout = DigitalLayout::SingleDisplay;
    // A digital meter of the program's own in place of the shared one of Layout; none when null.
    TDigitalMeterForm* (*MakeDigitalMeter)() = nullptr;
    // The program's data grid, which the data-list button then brings forward in place of the page
    // list; none when null.
    TForm* (*MakeDataGrid)() = nullptr;
    TileLayout Tiling = TileLayout::RecorderRight;
    PageListPlace PageList = PageListPlace::UnderTheMeters;
    std::span<const Window> Windows = kSerialWindows;

    // The recorder, its records and files.
    SerialRecorder Recorder;
    // The program's own windows, made at Window::Own and freed before the shared ones; none when
    // null.
    void (*CreateOwnWindows)() = nullptr;
    void (*DestroyOwnWindows)() = nullptr;
};

} // namespace series::streaming
