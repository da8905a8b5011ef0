#pragma once
// What the emulated HID backend and a cable emulator say to each other over a Unix
// SOCK_SEQPACKET socket, one message per packet; byte 0 of every message is its type.
//
//   enumerate:  client {kEnumerate}             server {kEnumerateReply, interface count}
//   open:       client {kOpen, index}           server {kOpenReply, opened, attributes ok,
//                                                       vendor lo/hi, product lo/hi, version lo/hi,
//                                                       serial ok, 8 serial bytes}
//   on an opened connection: client {kOutputReport, report...}, server {kInputReport, report...}
//
// An opened connection is one open device; the emulator closes it when the cable is unplugged.
#include <cstddef>
#include <cstdint>

namespace hid::wire {

enum MessageType : uint8_t {
    kEnumerate = 'E',
    kEnumerateReply = 'e',
    kOpen = 'O',
    kOpenReply = 'o',
    kOutputReport = 'W',
    kInputReport = 'R',
};

// Offsets in the open reply.
enum OpenReply : std::size_t {
    kOpened = 1,
    kAttributesOk = 2,
    kVendor = 3,
    kProduct = 5,
    kVersion = 7,
    kSerialOk = 9,
    kSerial = 10,
    kOpenReplyBytes = 18,
};

constexpr std::size_t kMaxMessage = 256;

} // namespace hid::wire
