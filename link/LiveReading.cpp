/*
 * Turns one live reply into everything the displays show. The LCD bytes are decoded into a frame,
 * whose raw values are stored first; symbols, prefixes and mode texts are then derived from them.
 * The fixed-size panel texts are filled last, from fields already set in the same reading. The
 * panels for the main unit and function normally show prefix and symbol, with exceptions looked up
 * by code.
 */
#include "link/LiveReading.h"

#include "link/Decode6434w.h"
#include "link/FunctionCode.h"
#include "link/Getunitfuncstr.h"
#include "link/LcdMap.h"
#include "records/FixedText.h"

#include <algorithm>
#include <string>

namespace {

// What the digital meter's unit and function panels show of the main reading.
enum class PanelText { Prefix, Symbol, Empty };

struct MainPanels {
    FunctionCode Code;
    PanelText Unit;
    PanelText Func;
};

// Decibel shows "dB" before the prefix "m", giving "dBm"; ohm with the decibel bit has no prefix.
constexpr MainPanels kMainPanelExceptions[] = {
    {fc::kDecibel, PanelText::Symbol, PanelText::Prefix},
    {fc::kOhmDecibel, PanelText::Empty, PanelText::Symbol},
};
constexpr MainPanels kMainPanelsDefault{0, PanelText::Prefix, PanelText::Symbol};

// Returns a reference, so the empty text is static and outlives the call; the other two live as
// long as r.
const std::string& PanelSource(const TLiveReading& r, PanelText which) {
    static const std::string kEmpty;
    switch (which) {
    case PanelText::Prefix:
        return r.MainPrefix;
    case PanelText::Symbol:
        return r.MainSymbol;
    case PanelText::Empty:
        break;
    }
    return kEmpty;
}

// Codes outside the exception table get the default: prefix in the unit panel, symbol in the
// function panel.
MainPanels MainPanelsOf(FunctionCode code) {
    const auto it = std::find_if(std::begin(kMainPanelExceptions), std::end(kMainPanelExceptions),
                                 [code](const MainPanels& p) { return fc::Is(code, p.Code); });
    return it == std::end(kMainPanelExceptions) ? kMainPanelsDefault : *it;
}

} // namespace

TLiveReading LiveReading;

void FillLiveReading(TLiveReading& reading, const LiveReply& reply, const LcdBytes& lcd) {
    FillLiveReading(reading, reply, lcd, decode6434w::kLcdMap);
}

// The map decides only how the LCD bytes are decoded; unit symbols and prefixes come from
// decode6434w whichever map is passed.
void FillLiveReading(TLiveReading& reading, const LiveReply& reply, const LcdBytes& lcd, const TLcdMap& map) {
    using decode6434w::CodeUnit;
    using decode6434w::ExponentPrefix;
    const TDecodedFrame frame = DecodeFrame(map, lcd);

    reading.RawReport = reply;
    reading.Lcd = lcd;
    reading.MainData = frame.MainData;
    reading.SubData = frame.SubData;
    reading.MainMinus = frame.MainMinus;
    reading.SubMinus = frame.SubMinus;
    reading.MainCodeFull = frame.MainCodeFull;
    reading.SubCodeFull = frame.SubCodeFull;
    // Taken from the main code alone, and from its full form, because the next line strips the
    // bit.
    reading.LowBattery = (frame.MainCodeFull & fc::kLowBattery) ? 1 : 0;
    reading.MainCode = fc::WithoutLowBattery(frame.MainCodeFull);
    reading.SubCode = fc::WithoutLowBattery(frame.SubCodeFull);
    // The symbol lookups use the stripped codes, so a low battery does not alter the unit shown.
    reading.MainSymbol = CodeUnit(reading.MainCode);
    reading.SubSymbol = CodeUnit(reading.SubCode);
    reading.MainExponent = std::to_string(frame.MainExponent);
    reading.SubExponent = std::to_string(frame.SubExponent);
    reading.MainPrefix = ExponentPrefix(frame.MainExponent);
    reading.SubPrefix = ExponentPrefix(frame.SubExponent);
    SetFixedText(reading.MainText, reading.MainData);

    // Must stay below the assignments of MainPrefix and MainSymbol: PanelSource reads both from
    // reading, and would otherwise deliver the previous frame's texts. For decibel the unit panel
    // gets the symbol and the function panel the prefix.
    const MainPanels panels = MainPanelsOf(reading.MainCode);
    SetFixedText(reading.MainUnit, PanelSource(reading, panels.Unit));
    SetFixedText(reading.MainFunc, PanelSource(reading, panels.Func));
    reading.MainMode = MainModeText(reading.MainCode);

    // A sub display without a function shows nothing; its decoded fields stay as they are.
    const bool subShown = reading.SubCode != 0;
    // The hidden texts are written as empty and not skipped, since reading may still hold those of
    // an earlier frame. SubData, SubPrefix and SubSymbol keep their decoded values even then.
    reading.SubMode = subShown ? SubModeText(reading.SubCode) : std::string();
    SetFixedText(reading.SubText, subShown ? reading.SubData : std::string());
    SetFixedText(reading.SubUnit, subShown ? reading.SubPrefix : std::string());
    SetFixedText(reading.SubFunc, subShown ? reading.SubSymbol : std::string());
}
