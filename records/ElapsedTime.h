#pragma once
// The time text of a record read from a meter's memory: the time since the first record,
// "h:mm'ss.sss"" (80 s read 0:01'20.000", with the double quote).
#include <cstdint>
#include <string>

// Always fits a record's time field: past 9999 hours the milliseconds are dropped.
std::string ElapsedTimeText(int64_t elapsedMs);
