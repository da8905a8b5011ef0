// A good live reply of any content: the LCD bytes packed from it, the frame decoded and every text
// of the live reading filled, as the acquisition thread publishes it.
#include "link/Decode6434w.h"
#include "link/Hid_ctrl_001.h"
#include "link/LiveReading.h"

#include <algorithm>
#include <cstring>

namespace {

// A fixed text field must stay terminated within its size.
template <std::size_t N> void CheckField(const char (&field)[N]) {
    if (std::memchr(field, '\0', N) == nullptr) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    LiveReply reply{};
    std::copy_n(data, std::min(size, reply.size()), reply.begin());
    const LcdBytes lcd = PackLcdBytes(reply);
    TLiveReading reading;
    FillLiveReading(reading, reply, lcd);
    CheckField(reading.MainText);
    CheckField(reading.MainUnit);
    CheckField(reading.MainFunc);
    CheckField(reading.SubText);
    CheckField(reading.SubUnit);
    CheckField(reading.SubFunc);
    (void)CableStatusOf(lcd[kStatusLcdByte]);
    return 0;
}
