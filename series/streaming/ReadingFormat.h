#pragma once
// How the serial poll loop turns a frame's reading into what the windows show: the main value by a
// table of formats chosen by function code, the frequency sub display, the mode text, the analog
// meter's count and full scale, and the comparator's value. The tables are a program's own; the
// rules here are the ones the programs pick their rows from. Every text is bounded: a printed value
// longer than the display field holds is shown as its value text, and the windows copy the
// results into their fixed fields.
#include "link/FunctionCode.h"
#include "link/UnitTextTables.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace series::streaming {

// ---- the main value ----

// The longest display text: the field holds 16 bytes with the terminator.
constexpr std::size_t kDisplayTextRoom = 15;

struct PrintInput {
    double Value = 0;     // the value text as a number
    int32_t Decimals = 0; // n: the value is printed times 10^n with 3 - n digits after the point
    bool Minus = false;   // the value text holds a minus sign
    std::string_view ValueText;
};

// n from the exponent text's integer b.
using DecimalsRule = int32_t (*)(int32_t b);
// The text of a reading; empty where the format has no text for it (the reading is then shown as a
// code without a row is).
using PrintRule = std::string (*)(const PrintInput& input);
// Changes the value text itself before it is read as a number (the degree letter cut off).
using ValueTextRule = void (*)(std::string& valueText);

struct FormatRow {
    std::span<const FunctionCode> Codes;
    DecimalsRule Decimals;
    PrintRule Print;            // null: the value text is shown as it is, without a conversion
    bool ScalesReading = false; // Reading holds the value times 10^n, not the value itself
    // The value text's last character (a degree letter that the display shows) is no part of the
    // number.
    bool CutsLastCharacter = false;
    // The code the rest of the tick takes for a reading of this row (the windows and the
    // recorder); none: the code itself.
    std::optional<FunctionCode> TreatedAs = std::nullopt;
    // Changes the value text itself, as the windows and the recorder take it (the 6232w's degree
    // letter), before it is read as a number.
    ValueTextRule EditValueText = nullptr;
    // What the value text becomes, and with it the panel and the display text, when the reading is
    // no number and no overload (a text without "L"); none: the value text is shown as it came.
    const char* UnreadableText = nullptr;
};

struct FormatTable {
    std::span<const FormatRow> Rows;
    // What the value panel shows for a code without a row; nullptr: the value text itself.
    const char* UnknownCodeText = nullptr;
};

struct MainValue {
    FunctionCode Code = 0; // the code the windows and the recorder take for this reading
    double Reading = 0;
    int32_t Decimals = 0;
    std::string ValueText;   // the value text as the row's rule left it
    std::string DisplayText; // the reading as the records and the other windows take it
    std::string PanelText;   // what the value panel shows
};

// Formats one reading; a code without a row keeps the Reading and Decimals of previous, and a value
// text that is no number (an overload, letters, blanks) or that prints longer than the display
// field holds is shown as it is.
MainValue FormatMainValue(const FormatTable& table, std::string_view valueText, std::string_view exponentText,
                          FunctionCode code, const MainValue& previous);

// Decimals rules.
int32_t PlainDecimals(int32_t b);       // b
int32_t VoltDecimals(int32_t b);        // b; b + 3 when b < 0
int32_t AmpereDecimals(int32_t b);      // b when b >= 0, else (b rem 3) + 3
int32_t FaradDecimals(int32_t b);       // 3 when b = 3, else (b + 3) rem 3
int32_t ThousandsDecimals(int32_t b);   // b rem 3
int32_t PowerDecimals(int32_t b);       // b rem 3, and 3 where that is 0

// Print rules; each prints the value times 10^n with 3 - n digits after the point.
std::string PrintSigned(const PrintInput& input);   // "%05.*f"/"%06.*f" with a minus, "%04.*f"/"%05.*f" without
std::string PrintFarad(const PrintInput& input);    // "%04.0f" when n = 3, else "%05.*f"
std::string PrintWhole(const PrintInput& input);    // "%03.0f"
std::string PrintFiveWide(const PrintInput& input); // "%05.*f"
std::string PrintFourWhole(const PrintInput& input); // "%04.0f"
// The value times 10^n in a format; the precision 3 - n, at least 0.
std::string PrintScaled(const char* format, const PrintInput& input);

// The canonical table of the serial generation (volts, amperes, farads, degrees, ohms, hertz).
extern const FormatTable kSerialFormats;

// ---- the sub display, the mode and the AC/DC panel ----

struct SubValue {
    double Reading = 0;
    int32_t Decimals = 0;
    std::string DisplayText;
};

// A frequency sub display: the value times 10^decimals with 3 - decimals digits after the point;
// the value text itself when either text is no number.
SubValue FormatSubValue(std::string_view subValueText, std::string_view subExponentText, const SubValue& previous);

// "LoZ", " VFD", both or nothing.
std::string ModeText(uint8_t modeFlags);

// The AC/DC panel's text of a code, by the program's table (UnitRow: code and text).
std::string_view AcDcText(std::span<const UnitRow> table, FunctionCode code);
extern const std::span<const UnitRow> kSerialAcDcTexts;

// ---- the analog meter ----

// The full scale of a reading whose digit text has L digits.
using FullScaleRule = int64_t (*)(int32_t digits, int32_t decimals);

struct AnalogRow {
    std::span<const FunctionCode> Codes;
    FullScaleRule FullScale;
    std::optional<int32_t> MultiplierExponent; // empty: Decimals
};

struct AnalogTable {
    std::span<const AnalogRow> Rows;
    FullScaleRule OtherFullScale;
    // Codes whose display text without a point still counts as digits.
    std::span<const FunctionCode> WholeTextCodes;
    int64_t OverloadFullScale;
    int64_t OverloadCount;
    bool EveryTextWhole = false; // the text without a point counts as digits for every code
    // The digits are read as a real number (an exponent such as "12E11" included), not as an integer.
    bool RealCount = false;
};

struct AnalogFields {
    uint8_t Negative = 0;
    double Count = 0;
    int32_t MultiplierExponent = 2;
    int64_t FullScale = 0;
};

// Fills the analog meter's fields from the display text; an overload (no digits, an "L" in the
// value text) goes to the overload position, other texts without digits keep the count, the full
// scale and the multiplier as they were.
void FillAnalogFields(const AnalogTable& table, std::string_view displayText, std::string_view valueText,
                      FunctionCode code, int32_t decimals, AnalogFields& fields);

int64_t PowerOfTen(int32_t exponent); // 10^exponent for 0 to 18, in 64 bits
int64_t FixedThousand(int32_t digits, int32_t decimals);    // 1000
int64_t TenToTheDigits(int32_t digits, int32_t decimals);   // 10^L
int64_t TwiceTenToTheDigits(int32_t digits, int32_t decimals); // 2 x 10^L
int64_t SixToTheDigits(int32_t digits, int32_t decimals);   // 6 x 10^(L-1)
int64_t FiveToTheDigits(int32_t digits, int32_t decimals);  // 5 x 10^(L-1)
int64_t FixedTwoThousand(int32_t digits, int32_t decimals); // 2000
int64_t FixedTenThousand(int32_t digits, int32_t decimals); // 10000
int64_t FaradFullScale(int32_t digits, int32_t decimals);   // 10^L when n = 3, else 6 x 10^(L-1)
int64_t FaradFiveFullScale(int32_t digits, int32_t decimals); // 10^L when n = 3, else 5 x 10^(L-1)

extern const AnalogTable kSerialAnalogScales;

// ---- the comparator ----

// The comparator's value of a reading: the display text as a number, or for an overload half a
// span beyond the limit on the side of its sign; empty when the reading gives no value.
std::optional<float> ComparatorValue(std::string_view displayText, std::string_view valueText, double hiLimit,
                                     double lowLimit);

} // namespace series::streaming
