#pragma once
// The cells of the k90 data grid's row of one sample, 13 columns: the item number, the time, the
// current's kind, the wiring, the main reading, the sub reading, the phases or the current's lag,
// the peak and hold states and the kilowatt-hours. The grid shows them and its CSV export writes
// them, each built from the sample's record when it is asked for.
#include "series/k90/Tarecord.h"

#include <array>
#include <cstdint>
#include <string>

namespace series::k90 {

inline constexpr int kGridColumns = 13;
inline constexpr int kGridColumnWidth = 72;
extern const std::array<const char*, kGridColumns> kGridHeaders;

// Appends the cell in column col of the row of the sample at DataBuffer index `index`.
void AppendGridCell(std::string& out, int32_t index, const TBRecord& record, int col);
std::string GridCell(int32_t index, const TBRecord& record, int col);
// Appends the row as a CSV line: every cell followed by ",", then CR LF.
void AppendGridLine(std::string& out, int32_t index, const TBRecord& record);

} // namespace series::k90
