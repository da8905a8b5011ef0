#include "series/polled/Recorder68.h"

#include "platform/ui/Numbers.h"
#include "records/FixedText.h"
#include "records/SerialRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace series::polled {

namespace {

// Every file is read as 68-byte records, whatever its name.
constexpr std::span<const streaming::LayoutByName> kNoOtherFiles;

// The value's general text: seven significant digits, fixed while the integer part has at most
// seven digits and the magnitude is at least 0.00001, else scientific with two exponent digits at
// least ("1.234E-06"); trailing zeros dropped.
constexpr int kValueDigits = 7;
constexpr double kSmallestFixed = 0.00001;

std::string WithoutTrailingZeros(std::string digits) {
    if (digits.find('.') == std::string::npos) return digits;
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.back() == '.') digits.pop_back();
    return digits;
}

std::string ValueText(float number) {
    const double value = number;
    if (!std::isfinite(value)) return FloatToStr(value).toStdString();
    if (value == 0) return "0";
    // Rounded to its digits first: the rounding may carry into the next power of ten.
    const std::string scientific = FormatNumber("%.*E", kValueDigits - 1, value);
    const auto e = scientific.find('E');
    const int exponent = ParseInt(std::string_view(scientific).substr(e + 1)).value_or(0);
    const double rounded = ParseFloat(scientific).value_or(value);
    if (exponent < kValueDigits && std::fabs(rounded) >= kSmallestFixed)
        return WithoutTrailingZeros(FormatNumber("%.*f", std::max(0, kValueDigits - 1 - exponent), value));
    char power[8];
    std::snprintf(power, sizeof power, "%s%02d", exponent < 0 ? "-" : "", std::abs(exponent));
    return WithoutTrailingZeros(scientific.substr(0, e)) + "E" + power;
}

} // namespace

void AppendValueLine(std::string& out, int32_t index, const streaming::TARecord& record) {
    out.append(std::to_string(int64_t{index} + 1)).append(",");
    out.append(FixedText(record.TimeStr)).append(",");
    out.append(ValueText(record.Value)).append("\r\n");
}

streaming::SerialRecorder Recorder68() {
    streaming::SerialRecorder recorder;
    recorder.Record = &kSerialRecordLayout;
    recorder.DataFileExt = "g51";
    recorder.OpenFilter = "Data Logger files(*.g51)|*.g51|Temporary files(*.TMP)|*.tmp|All files(*.*)|*.*";
    recorder.SaveFilter = "Data Logger files(*.g51)|*.g51";
    recorder.OtherFiles = kNoOtherFiles;
    recorder.TakeSubFields = nullptr;
    recorder.AppendExportLine = AppendValueLine;
    recorder.ViewerSubText = nullptr;
    recorder.DottedGrid = false;
    return recorder;
}

} // namespace series::polled
