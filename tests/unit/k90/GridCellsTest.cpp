// The k90 data grid's cells of a sample and its CSV line.
#include "series/k90/GridCells.h"
#include "series/k90/FrameDecodeK90.h"

#include <gtest/gtest.h>

namespace series::k90 {
namespace {

// Only what the grid's choices depend on can be varied; time, value and energy stay fixed, so
// their cells are the same in all rows. The code is cast because the record stores it as a signed
// number.
TBRecord Sample(uint32_t code, uint8_t flags, const char* prefix = "k", const char* unit = "W",
                const char* sub = "0.87", const char* subFunc = "PF") {
    return streaming::MakeRecord(kTBRecordLayout, {.Value = "1.234",
                                                   .Exponent = "3",
                                                   .Code = static_cast<int32_t>(code),
                                                   .Time = " 14:05:09.7  ",
                                                   .Display = "1.234",
                                                   .Prefix = prefix,
                                                   .Unit = unit,
                                                   .Number = 1234.0f,
                                                   .SubDisplay = sub,
                                                   .SubUnit = subFunc,
                                                   .ModeFlags = flags,
                                                   .Energy = "0.001"});
}

// The flags read bit by bit: 0x8F has 0x80 for four wires and the low bits for L3, L2 and L1,
// while 0x63 has L1 alone plus Peak and Hold. Bit 0x10 means lagging. Its absence reads as leading
// for reactive power, but leaves the cell blank for volts, ohms and kilowatt-hours. The ohms row
// shows that the unit comes from the code, as the record says "W", and that "PF" is dropped when
// there is no sub value.
TEST(GridCells, EachColumnOfASample) {
    using Row = std::array<const char*, kGridColumns>;
    const struct {
        const char* what;
        TBRecord record;
        // A row has to spell out all its cells, blank ones as "". One left out would be a null
        // pointer, which must not be compared with a string.
        Row cells;
    } cases[] = {
        {"watts, current lagging",
         Sample(codes::kWatt, 0x10),
         {"8", " 14:05:09.7  ", "AC", "", "1.234", "k", "W", "0.87", "PF", "A-Lags", "", "", "0.001"}},
        {"three-phase watts on four wires",
         Sample(codes::kWatt3Ph, 0x8F),
         {"8", " 14:05:09.7  ", "3-Ph", "4-Wire", "1.234", "k", "W", "0.87", "PF", "A: L3L2L1", "", "",
          "0.001"}},
        {"three-phase VA, L1, three wires, held at its peak",
         Sample(codes::kVoltAmpere3Ph, 0x63),
         {"8", " 14:05:09.7  ", "3-Ph", "3-Wire", "1.234", "k", "W", "0.87", "PF", "A: L1", "Peak-rms",
          "Hold", "0.001"}},
        {"ohms without a sub reading",
         Sample(fc::kOhm, 0, "k", "W", "", "PF"),
         {"8", " 14:05:09.7  ", "", "", "1.234", "k", "Ohm", "", "", "", "", "", "0.001"}},
        {"DC volts, current leading is no power's",
         Sample(fc::kVolt, 0, "", "V", "", ""),
         {"8", " 14:05:09.7  ", "DC", "", "1.234", "", "V", "", "", "", "", "", "0.001"}},
        {"reactive power leading",
         Sample(codes::kVoltAmpereReactive, 0, "k", "VAR"),
         {"8", " 14:05:09.7  ", "AC", "", "1.234", "k", "VAR", "0.87", "PF", "A-Leads", "", "", "0.001"}},
        {"kilowatt-hours",
         Sample(codes::kWattHour3Ph, 0),
         {"8", " 14:05:09.7  ", "3-Ph", "", "1.234", "k", "W", "0.87", "PF", "", "", "", "0.001"}},
    };
    // The sample index counts from zero and the first cell from one, so index 7 shows "8".
    for (const auto& c : cases)
        for (int col = 0; col < kGridColumns; ++col)
            EXPECT_EQ(GridCell(7, c.record, col), c.cells[col]) << c.what << ", column " << col;
    // The column just past the last gives an empty text instead of reading beyond the cells.
    EXPECT_EQ(GridCell(7, cases[0].record, kGridColumns), "");
}

// Blank cells keep their commas, so the columns stay aligned, and the last cell has one too,
// before the CR LF. The time keeps its padding blanks.
TEST(GridCells, ALineIsEveryCellFollowedByAComma) {
    std::string line;
    AppendGridLine(line, 41, Sample(fc::kOhm, 0, "M", "W", "", ""));
    EXPECT_EQ(line, "42, 14:05:09.7  ,,,1.234,M,Ohm,,,,,,0.001,\r\n");
}

} // namespace
} // namespace series::k90
