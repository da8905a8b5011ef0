/*
 * Builds the text of the data grid's cells from a sample's record. AppendGridCell does the work
 * for one column; GridCell wraps it for a single cell and AppendGridLine runs it over all columns
 * for the CSV export, so the grid and the file can't differ. A cell that doesn't apply to the
 * sample stays empty.
 */
#include "series/k90/GridCells.h"

#include "records/FixedText.h"
#include "series/k90/FrameDecodeK90.h"
#include "series/k90/Main4.h"

#include <charconv>

namespace series::k90 {

namespace {

using namespace codes;

// The order is that of kGridHeaders, and the values are the column numbers AppendGridLine counts
// through; a new column needs its place in both and a higher kGridColumns.
enum Column {
    kItem,
    kTime,
    kCurrentKind,
    kWiring,
    kMainData,
    kMultiple,
    kUnit,
    kSubData,
    kSubFunc,
    kAmp,
    kPeak,
    kHold,
    kEnergy
};

// The AC/DC panel's texts, and those of the energy readings, which the panel never shows.
constexpr UnitRow kEnergyKinds[] = {{kWattHour, "AC"}, {kWattHour3Ph, "3-Ph"}};

// Looks through the panel's texts first, then the energy rows; a code found in neither gives an
// empty cell.
std::string_view CurrentKind(FunctionCode code) {
    for (const auto rows : {kAcDcTexts, std::span<const UnitRow>(kEnergyKinds)})
        for (const UnitRow& row : rows)
            if (row.Code == code) return row.Text;
    return {};
}

} // namespace

const std::array<const char*, kGridColumns> kGridHeaders = {
    "Item#",   "Time",    "DC/AC/3-Ph", "3W/4W",    "MainData", "Multiple", "Unit",
    "SubData", "SubFunc", "Amp",        "Peak-rms", "HOLD",     "KWHr"};

void AppendGridCell(std::string& out, int32_t index, const TBRecord& r, int col) {
    const auto code = static_cast<FunctionCode>(r.Code);
    const uint8_t flags = r.ModeFlags;
    const std::string_view sub = FixedText(r.SubDisplayStr);
    switch (col) {
    case kItem: {
        char digits[16];
        // Widened before adding 1, so that even the largest 32-bit index can't overflow:
        // 2147483647 becomes "2147483648", ten of the 16 characters.
        const auto end = std::to_chars(digits, digits + sizeof digits, int64_t{index} + 1).ptr;
        out.append(digits, end);
        break;
    }
    case kTime:
        out.append(FixedText(r.TimeStr));
        break;
    case kCurrentKind:
        out.append(CurrentKind(code));
        break;
    case kWiring:
        // The 4W flag counts only while the phases are shown; otherwise the cell is empty rather
        // than "3-Wire".
        if (flags & mode::kPhases) out.append((flags & mode::k4W) ? "4-Wire" : "3-Wire");
        break;
    case kMainData:
        out.append(FixedText(r.DisplayStr));
        break;
    case kMultiple:
        out.append(FixedText(r.PrefixStr));
        break;
    case kUnit:
        // The unit table gives ohm codes a "W" meant for the Symbol font, which would read as
        // watts in plain text.
        out.append(fc::IsAnyOf(code, {fc::kOhm, fc::kOhmHigh}) ? std::string_view("Ohm")
                                                               : FixedText(r.UnitStr));
        break;
    case kSubData:
        out.append(sub);
        break;
    case kSubFunc:
        // A sub function without a sub value would have nothing to name, so it is left out.
        if (!sub.empty()) out.append(FixedText(r.SubUnitStr));
        break;
    case kAmp:
        // Power readings show either the phases or, when those aren't indicated, the current's lag
        // or lead; other codes leave the cell empty.
        if (IsPower(code)) out.append((flags & mode::kPhases) ? PhaseText(flags) : LagText(code, flags));
        break;
    case kPeak:
        if (flags & mode::kPeak) out.append("Peak-rms");
        break;
    case kHold:
        if (flags & mode::kHold) out.append("Hold");
        break;
    case kEnergy:
        out.append(FixedText(r.EnergyStr));
        break;
    default:
        break;
    }
}

std::string GridCell(int32_t index, const TBRecord& record, int col) {
    std::string cell;
    AppendGridCell(cell, index, record, col);
    return cell;
}

void AppendGridLine(std::string& out, int32_t index, const TBRecord& record) {
    // Appends straight to the caller's string, so a long export needs no temporary string for each
    // cell.
    for (int col = 0; col < kGridColumns; ++col) {
        AppendGridCell(out, index, record, col);
        out.push_back(',');
    }
    out.append("\r\n");
}

} // namespace series::k90
