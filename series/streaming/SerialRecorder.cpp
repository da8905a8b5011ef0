#include "series/streaming/SerialRecorder.h"

#include "platform/ui/Numbers.h"
#include "records/FixedText.h"
#include "series/streaming/Main4.h"

#include <QFileInfo>

namespace series::streaming {

namespace {

constexpr std::string_view kSeparator = ",";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kOhmText = " Ohm";
// The value of a 76-byte record's line: seven significant digits, at least two exponent digits.
constexpr int kValueDigits = 7;
constexpr int kValueExponentDigits = 2;

} // namespace

void TakeSubDisplay(const TFormMain& main, TRecordTexts& texts) {
    texts.SubDisplay = FixedText(main.SubDisplayText);
    texts.SubUnit = FixedText(main.SubUnitTextBuf);
    texts.ModeFlags = main.ModeFlags;
}

void AppendSubDisplayLine(std::string& out, int32_t index, const TARecord& record) {
    out.append(std::to_string(int64_t{index} + 1)).append(kSeparator);
    out.append(FixedText(record.TimeStr)).append(kSeparator);
    out.append(FixedText(record.DisplayStr)).append(FixedText(record.PrefixStr));
    if (fc::IsAnyOf(static_cast<FunctionCode>(record.Code), {fc::kOhm, fc::kOhmHigh}))
        out.append(kOhmText);
    else
        out.append(FixedText(record.UnitStr));
    if (const std::string_view sub = FixedText(record.SubDisplayStr); !sub.empty())
        out.append(kSeparator).append(sub).append(" ").append(FixedText(record.SubUnitStr));
    out.append(kLineEnd);
}

void TakeSubText(const TFormMain& main, TRecordTexts& texts) {
    texts.SubDisplay = main.SubValueText;
}

void AppendSubTextLine(std::string& out, int32_t index, const TARecord& record) {
    out.append(std::to_string(int64_t{index} + 1)).append(kSeparator);
    out.append(FixedText(record.TimeStr)).append(kSeparator);
    out.append(GeneralText(record.Value, kValueDigits, kValueExponentDigits));
    if (const std::string_view sub = FixedText(record.SubDisplayStr); !sub.empty()) out.append(kSeparator).append(sub);
    out.append(kLineEnd);
}

const TRecordLayout& LayoutOfFile(const SerialRecorder& recorder, const QString& path) {
    // The file's name, not its directory's: a folder named "old.g51" must not misread the files in it.
    const QString name = QFileInfo(path).fileName();
    for (const LayoutByName& other : recorder.OtherFiles)
        if (name.contains(QLatin1String(other.Tag), Qt::CaseSensitive)) return *other.Layout;
    return *recorder.Record;
}

} // namespace series::streaming
