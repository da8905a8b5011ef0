#pragma once
// Session files (".slr"): the import window's sessions, little-endian, without magic or version:
//   int32 N (sessions), then N times: int32 M (samples), then M sample blocks of
//   uint8 HasSub, the main TRecord (76 bytes) and, when HasSub is not 0, the sub TRecord (76 bytes).
// A reader checks every count against what the file holds.
#include "import/ImportSessions.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace session_file {
constexpr std::size_t kCountBytes = 4;
constexpr std::size_t kHasSubBytes = 1;
constexpr std::size_t kMainSampleBytes = kHasSubBytes + kTRecordSize;    // 77
constexpr std::size_t kSubSampleBytes = kMainSampleBytes + kTRecordSize; // 153
} // namespace session_file

std::vector<uint8_t> SerialiseSessionFile(std::span<const TSampleList> sessions);

struct SessionFileProgress {
    std::function<void(int samples)> session; // a session of that many samples starts
    std::function<void(int done, int samples)> sample;
};

// The sessions of a file; none when it is short, holds a negative count or more than kMaxSessions
// sessions.
std::optional<ImportSessions> ParseSessionFile(std::span<const uint8_t> bytes,
                                               const SessionFileProgress& progress = {});
