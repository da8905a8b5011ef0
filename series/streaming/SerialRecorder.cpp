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

constexpr std::string_view kPowerFactorText = " ,PF=";

// The number and the time of a line: "n,time,".
void AppendNumberAndTime(std::string& out, int32_t index, const TARecord& record) {
    out.append(std::to_string(int64_t{index} + 1)).append(kSeparator);
    out.append(FixedText(record.TimeStr)).append(kSeparator);
}

// A data list line as far as every program writes it: number, time, display text with prefix and
// unit (" Ohm" for the ohm codes).
void AppendReadingListPart(std::string& out, int32_t index, const TARecord& record) {
    AppendNumberAndTime(out, index, record);
    out.append(FixedText(record.DisplayStr)).append(FixedText(record.PrefixStr));
    if (fc::IsAnyOf(static_cast<FunctionCode>(record.Code), {fc::kOhm, fc::kOhmHigh}))
        out.append(kOhmText);
    else
        out.append(FixedText(record.UnitStr));
}

} // namespace

void TakeSubDisplay(const TFormMain& main, TRecordTexts& texts) {
    texts.SubDisplay = FixedText(main.SubDisplayText);
    texts.SubUnit = FixedText(main.SubUnitTextBuf);
    texts.ModeFlags = main.ModeFlags;
}

void AppendSubDisplayListLine(std::string& out, int32_t index, const TARecord& record) {
    AppendReadingListPart(out, index, record);
    if (const std::string_view sub = FixedText(record.SubDisplayStr); !sub.empty())
        out.append(kSeparator).append(sub).append(" ").append(FixedText(record.SubUnitStr));
}

void AppendSubDisplayLine(std::string& out, int32_t index, const TARecord& record) {
    AppendSubDisplayListLine(out, index, record);
    out.append(kLineEnd);
}

void TakeSubText(const TFormMain& main, TRecordTexts& texts) {
    texts.SubDisplay = main.SubValueText;
}

void AppendSubTextListLine(std::string& out, int32_t index, const TARecord& record) {
    AppendReadingListPart(out, index, record);
    if (const std::string_view sub = FixedText(record.SubDisplayStr); !sub.empty())
        out.append(kPowerFactorText).append(sub);
}

void AppendSubTextLine(std::string& out, int32_t index, const TARecord& record) {
    AppendNumberAndTime(out, index, record);
    out.append(GeneralText(record.Value, kValueDigits, kValueExponentDigits));
    if (const std::string_view sub = FixedText(record.SubDisplayStr); !sub.empty()) out.append(kSeparator).append(sub);
    out.append(kLineEnd);
}

QString SubReadingText(const TARecord& record) {
    return Latin1Text(FixedText(record.SubDisplayStr)) + Latin1Text(FixedText(record.SubUnitStr));
}

const TRecordLayout& LayoutOfFile(const SerialRecorder& recorder, const QString& path) {
    // The file's name, not its directory's: a folder named "old.g51" must not misread the files in it.
    const QString name = QFileInfo(path).fileName();
    for (const LayoutByName& other : recorder.OtherFiles) {
        const QLatin1String tag(other.Tag);
        if (recorder.TagsAreExtensions ? name.endsWith(tag, Qt::CaseInsensitive) : name.contains(tag, Qt::CaseSensitive))
            return *other.Layout;
    }
    return recorder.UntaggedFiles != nullptr ? *recorder.UntaggedFiles : *recorder.Record;
}

} // namespace series::streaming
