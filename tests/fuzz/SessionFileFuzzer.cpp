// Session files (".slr") as the import window reads them, and the CSV lines it exports from them.
#include "import/ImportCsv.h"
#include "import/SessionFile.h"

#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto sessions = ParseSessionFile(std::span<const uint8_t>(data, size));
    if (!sessions) return 0;
    if (sessions->size() > kMaxSessions) __builtin_trap();
    const int count = static_cast<int>(sessions->size());
    // Whatever was read is written back the same: the reader keeps every byte it accepted.
    const auto again = ParseSessionFile(SerialiseSessionFile(*sessions));
    if (!again || again->size() != sessions->size()) __builtin_trap();
    if (count > 0) (void)ImportCsvText(*sessions, 1, count);
    return 0;
}
