#include "recorder/DataListLine.h"

#include "records/FixedText.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr std::array<int32_t, 3> kOhmCodes = {128, 384, 8320};
constexpr std::string_view kOhmText = "Ohm";
constexpr std::string_view kModeOpen = "  [";
constexpr std::string_view kModeClose = "]";

void AppendPart(std::string& out, const TBRecord& r, std::string_view unit) {
    out.append(FixedText(r.DisplayStr)).append(" ").append(FixedText(r.PrefixStr)).append(unit);
    const std::string_view mode = FixedText(r.ModeStr);
    if (!mode.empty()) out.append(kModeOpen).append(mode).append(kModeClose);
}

} // namespace

std::string DataListLine(int32_t index, const SampleNode& node) {
    std::string out = std::to_string(int64_t{index} + 1);
    out.append(",").append(FixedText(node.Main.TimeStr)).append(",");
    const bool ohm = std::find(kOhmCodes.begin(), kOhmCodes.end(), node.Main.Code) != kOhmCodes.end();
    AppendPart(out, node.Main, ohm ? kOhmText : FixedText(node.Main.UnitStr));
    out.append(",");
    AppendPart(out, node.Sub, FixedText(node.Sub.UnitStr));
    return out;
}
