/*
 * Builds the 71w's recorder by taking the shared 68-byte recorder and replacing its overload
 * table, grid style and import callback. The callback has the main window release the link first
 * and only then opens the max/min window, which blocks until it is closed.
 */
#include "series/polled/71w/Recorder71w.h"

#include "platform/ui/Messages.h"
#include "series/polled/Recorder68.h"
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

// Rows without false scale their figure by the reading's exponent, so 6.6 at exponent 3 stands for
// 6600; rows with false use it as written, 1100 staying 1100.
constexpr OverloadRow kRows[] = {
    {kCountCodes, 6.6},
    {kSecondVoltCodes, 2.2},
    {c::kFarad, 5.5},
    {kFullScaleCodes, 1100, false},
    {c::kNineNine, 9.9},
    {c::kHighOhm, 1000, false},
    {kPercentCodes, 110, false},
};

} // namespace

// Points into kRows, which has static storage, so the span stays valid for the whole run.
const std::span<const OverloadRow> kOverloads = kRows;

streaming::SerialRecorder Recorder() {
    streaming::SerialRecorder recorder = polled::Recorder68();
    recorder.Overloads = kOverloads;
    recorder.ViewerDottedGrid = true;
    recorder.ImportMeterMemory = OpenMaxMinWindow;
    return recorder;
}

void OpenMaxMinWindow(streaming::TGraphicalForm&) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SendMessage(streaming::FormMain, UM_MAIN_UNLINK);
    QApplication::restoreOverrideCursor();
    // FormImport is null while no max/min window exists; the link has been released by then all
    // the same.
    if (FormImport) FormImport->ShowModal();
}

} // namespace series::pt71w
