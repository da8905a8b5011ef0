/*
 * Splits a millisecond count into hours, minutes, seconds and milliseconds by integer division and
 * remainder, and formats them within a record's time field.
 */
#include "records/ElapsedTime.h"

#include "records/Records.h"

#include <cstdio>

namespace {

constexpr int64_t kMsPerHour = 3600000, kMsPerMinute = 60000, kMsPerSecond = 1000;
constexpr std::size_t kTimeTextMax = record_layout::kTimeStrSize - 1;

} // namespace

std::string ElapsedTimeText(int64_t elapsedMs) {
    const int64_t h = elapsedMs / kMsPerHour;
    const int64_t m = elapsedMs % kMsPerHour / kMsPerMinute;
    const int64_t s = elapsedMs % kMsPerMinute / kMsPerSecond;
    const int64_t ms = elapsedMs % kMsPerSecond;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld'%lld.%03lld\"", static_cast<long long>(h),
                  static_cast<long long>(m), static_cast<long long>(s), static_cast<long long>(ms));
    // The limit is 15 characters. With two-digit seconds, 9999 hours make exactly 15, while 10000
    // hours make 16 and take the shorter form.
    if (std::string(buffer).size() > kTimeTextMax)
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld'%lld\"", static_cast<long long>(h),
                      static_cast<long long>(m), static_cast<long long>(s));
    return std::string(buffer).substr(0, kTimeTextMax);
}
