/*
 * Stores a live reply and its LCD bytes in a reading, undecoded.
 */
#include "link/LiveReading.h"

void FillLiveReading(TLiveReading& reading, const LiveReply& reply, const LcdBytes& lcd) {
    reading.RawReport = reply;
    reading.Lcd = lcd;
}
