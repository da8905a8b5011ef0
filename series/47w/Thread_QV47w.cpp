/*
 * Hands the shared acquisition thread its 47w settings and starts it.
 */
#include "series/47w/Thread_QV47w.h"

#include "series/47w/FrameDecode47w.h"

namespace series::pt47w {
namespace {

constexpr uint8_t kLiveCommand47w = 0x86;

} // namespace

T47wThread::T47wThread()
    : TAcquisitionThread({.LiveCommand = kLiveCommand47w, .GoodPollResetsFailures = false, .Lcd = &kLcdMap}) {
    // Started here, after the base is built with its settings; the class is final, so no derived
    // part is still to come.
    Start();
}

} // namespace series::pt47w
