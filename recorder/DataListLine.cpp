/*
 * Builds one data list row from a sample's main and sub records. Both go through AppendPart and
 * differ only in the unit text the caller picks.
 */
#include "recorder/DataListLine.h"

#include "link/FunctionCode.h"
#include "records/FixedText.h"

#include <string_view>

namespace {

constexpr std::string_view kOhmText = "Ohm";
constexpr std::string_view kModeOpen = "  [";
constexpr std::string_view kModeClose = "]";

void AppendPart(std::string& out, const TBRecord& r, std::string_view unit) {
    out.append(FixedText(r.DisplayStr)).append(" ").append(FixedText(r.PrefixStr)).append(unit);
    const std::string_view mode = FixedText(r.ModeStr);
    // A record without mode text gets no brackets at all.
    if (!mode.empty()) out.append(kModeOpen).append(mode).append(kModeClose);
}

} // namespace

std::string DataListLine(int32_t index, const SampleNode& node) {
    // Widened before adding 1, so the largest int32 index does not overflow.
    std::string out = std::to_string(int64_t{index} + 1);
    out.append(",").append(FixedText(node.Main.TimeStr)).append(",");
    AppendPart(out, node.Main, fc::IsOhm(node.Main.Code) ? kOhmText : FixedText(node.Main.UnitStr));
    out.append(",");
    AppendPart(out, node.Sub, FixedText(node.Sub.UnitStr));
    return out;
}
