/*
 * Writes the samples of a range of chart pages as text lines. BuildTextExport limits the pages,
 * PageSamples turns each into a range of buffer indexes, and AppendTextExportLine adds one line
 * per sample. The function code of each side picks a ColumnRule, from which ColumnsOf makes the
 * data, unit and function columns. The text is built whole in memory before WriteTextFile stores
 * it.
 */
#include "recorder/TextExport.h"

#include "link/FunctionCode.h"
#include "platform/files/CheckedFile.h"
#include "recorder/Globalvar.h"
#include "records/FixedText.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr std::string_view kFieldSeparator = ",";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::array<std::string_view, 8> kHeaderFields = {"#item",    "Time",     "MainData", "MainUnit",
                                                           "MainFunc", "Sub Data", "SubUnit",  "SubFunc"};
constexpr std::string_view kOhmText = "Ohm";
constexpr std::string_view kMainModeOpen = "  ["; // two blanks before the main tag
constexpr std::string_view kSubModeOpen = " [";   // one blank before the sub tag
constexpr std::string_view kModeClose = "]";

// How the columns of one reading are written, chosen by its function code.
enum class ColumnRule { Plain, Resistance, Decibel, DegreeC, DegreeF };

// The degree rules of a temperature input reading; both sides know them.
ColumnRule SubRuleOf(FunctionCode code) {
    if (!fc::IsInputDegree(code)) return ColumnRule::Plain;
    // An input degree other than Celsius is written as Fahrenheit.
    return fc::Classify(code).degree == fc::Degree::Celsius ? ColumnRule::DegreeC : ColumnRule::DegreeF;
}

// The main side has the resistance and decibel rules besides.
ColumnRule MainRuleOf(FunctionCode code) {
    switch (fc::Classify(code).quantity) {
    case fc::Quantity::Ohm:
        return ColumnRule::Resistance;
    case fc::Quantity::Decibel:
        return ColumnRule::Decibel;
    default:
        // A main code without a rule of its own falls back to the degree rules, and from there to
        // Plain.
        return SubRuleOf(code);
    }
}

struct Columns {
    std::string data;
    std::string unit;
    std::string func;
};

// A temperature reading whose display text carries its degree letter: the letter leaves the data
// column and the function column becomes unit + " C [" + mode + "]".
void ApplyDegree(Columns& c, char letter, std::string_view unitText, std::string_view mode) {
    c.func.assign(unitText);
    // Without the letter the function column holds the unit text alone, with no mode tag.
    if (c.data.find(letter) == std::string::npos) return;
    // This removes the last character, so the letter has to end the display text.
    c.data.pop_back();
    c.func.append(" ").append(1, letter).append(" [").append(mode).append(kModeClose);
}

Columns ColumnsOf(const TBRecord& r, ColumnRule rule, std::string_view modeOpen) {
    const std::string_view unitText = FixedText(r.UnitStr);
    const std::string_view mode = FixedText(r.ModeStr);
    Columns c{std::string(FixedText(r.DisplayStr)), std::string(FixedText(r.PrefixStr)), {}};
    switch (rule) {
    case ColumnRule::Resistance:
        c.func.assign(kOhmText);
        break;
    case ColumnRule::Decibel:
        // The prefix moves into the function column ahead of the unit text, so it must be copied
        // before the unit column is cleared.
        c.func.assign(c.unit).append(unitText);
        c.unit.clear();
        break;
    case ColumnRule::DegreeC:
        ApplyDegree(c, 'C', unitText, mode);
        break;
    case ColumnRule::DegreeF:
        ApplyDegree(c, 'F', unitText, mode);
        break;
    case ColumnRule::Plain:
        c.func.assign(unitText);
        if (!mode.empty()) c.func.append(modeOpen).append(mode).append(kModeClose);
        break;
    }
    return c;
}

void AppendColumns(std::string& out, const Columns& c) {
    out.append(kFieldSeparator).append(c.data);
    out.append(kFieldSeparator).append(c.unit);
    out.append(kFieldSeparator).append(c.func);
}

} // namespace

// Pages are laid out backwards from the newest sample. With 450 samples on 3 pages of 200, page 3
// is [250, 450), page 2 is [50, 250) and page 1 is [0, 50).
TPageSamples PageSamples(int32_t count, int32_t pageCount, int32_t page, int32_t pointsPerPage) {
    if (count <= 0 || pointsPerPage <= 0 || page < 1 || page > pageCount) return {};
    // The product is taken in 64 bits, as a large page count times the page size could overflow
    // 32.
    const int64_t end = int64_t{count} - int64_t{pageCount - page} * pointsPerPage;
    // A page whose end lies below one full page starts at sample 0. An end at or below 0 is
    // clamped to an empty range.
    const int64_t first = end / pointsPerPage == 0 ? 0 : end - pointsPerPage;
    const auto clamp = [count](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, count)); };
    const TPageSamples range{clamp(first), clamp(end)};
    return range.First < range.End ? range : TPageSamples{};
}

std::string TextExportHeader() {
    std::string out;
    for (std::size_t i = 0; i < kHeaderFields.size(); ++i) {
        if (i > 0) out.append(kFieldSeparator);
        out.append(kHeaderFields[i]);
    }
    out.append(kLineEnd);
    return out;
}

void AppendTextExportLine(std::string& out, int32_t index, const SampleNode& node, TSubColumns sub) {
    // Items are numbered by buffer position, so an export that begins at sample 50 starts with
    // item 51. The sum is 64 bits wide so that the largest index cannot overflow.
    out.append(std::to_string(int64_t{index} + 1));
    out.append(kFieldSeparator).append(FixedText(node.Main.TimeStr));
    AppendColumns(out, ColumnsOf(node.Main, MainRuleOf(node.Main.Code), kMainModeOpen));
    const ColumnRule subRule = sub == TSubColumns::DegreeRules ? SubRuleOf(node.Sub.Code) : ColumnRule::Plain;
    // Without a sub reading the line ends after five fields, with no empty columns.
    if (node.HasSub == 1) AppendColumns(out, ColumnsOf(node.Sub, subRule, kSubModeOpen));
    out.append(kLineEnd);
}

std::string BuildTextExport(const TSampleList& buffer, int32_t pageCount, int32_t firstPage, int32_t lastPage,
                            TSubColumns sub) {
    std::string out = TextExportHeader();
    // Cutting the range to the real pages first keeps a very large lastPage from looping over
    // empty pages.
    const int32_t first = std::max(firstPage, 1);
    const int32_t last = std::min(lastPage, pageCount);
    for (int32_t page = first; page <= last; ++page) {
        const TPageSamples range = PageSamples(buffer.Count(), pageCount, page);
        for (int32_t i = range.First; i < range.End; ++i) AppendTextExportLine(out, i, buffer[i], sub);
    }
    return out;
}

bool WriteTextFile(const QString& path, const std::string& text, QString* error) {
    return WriteWholeFile(path, text, error);
}
