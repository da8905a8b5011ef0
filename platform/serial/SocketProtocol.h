#pragma once
// What the socket backend of the serial layer and a serial-meter emulator say to each other over a
// Unix SOCK_SEQPACKET socket, one message per packet, byte 0 of every message its type. One
// connection is one open port; the emulator takes one at a time, so the open is exclusive.
//
//   port to emulator                              emulator to port
//   {kOpen, line settings, lines}                 {kOpened, 1}, or the connection closes: busy
//   {kSettings, line settings}                    {kData, bytes...}: bytes that reached the port
//   {kLines, lines, time}
//   {kData, bytes...}: bytes the port wrote
//
// Line settings: baud rate (4 bytes, little-endian), data bits, parity (0 none, 1 odd, 2 even),
// stop bits (1 or 2). Lines: bit 0 RTS raised, bit 1 DTR raised. Time: when the port moved the
// line, in nanoseconds of the machine's steady clock (8 bytes, little-endian), so that the far end
// measures a pulse as the port made it, however late it reads the messages.
#include "platform/serial/SerialPort.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace serial::wire {

enum MessageType : uint8_t {
    kOpen = 'O',
    kOpened = 'o',
    kSettings = 'L',
    kLines = 'C',
    kData = 'D',
};

constexpr std::size_t kSettingsBytes = 7;
constexpr std::size_t kTimeBytes = 8;
constexpr uint8_t kRtsBit = 0x01;
constexpr uint8_t kDtrBit = 0x02;
constexpr std::size_t kMaxMessage = 4096;

inline void PutSettings(const LineSettings& settings, uint8_t* at) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(settings.baudRate >> (8 * i));
    at[4] = static_cast<uint8_t>(settings.dataBits);
    at[5] = settings.parity == Parity::None ? 0 : settings.parity == Parity::Odd ? 1 : 2;
    at[6] = settings.stopBits == StopBits::Two ? 2 : 1;
}

using SteadyTime = std::chrono::steady_clock::time_point;

inline void PutTime(SteadyTime time, uint8_t* at) {
    const auto ns = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count());
    for (std::size_t i = 0; i < kTimeBytes; ++i) at[i] = static_cast<uint8_t>(ns >> (8 * i));
}

inline std::optional<SteadyTime> GetTime(const uint8_t* at, std::size_t size) {
    if (size < kTimeBytes) return std::nullopt;
    uint64_t ns = 0;
    for (std::size_t i = 0; i < kTimeBytes; ++i) ns |= static_cast<uint64_t>(at[i]) << (8 * i);
    return SteadyTime(std::chrono::duration_cast<SteadyTime::duration>(std::chrono::nanoseconds(ns)));
}

inline std::optional<LineSettings> GetSettings(const uint8_t* at, std::size_t size) {
    if (size < kSettingsBytes || at[5] > 2 || (at[6] != 1 && at[6] != 2)) return std::nullopt;
    LineSettings settings;
    settings.baudRate = static_cast<uint32_t>(at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24);
    settings.dataBits = at[4];
    settings.parity = at[5] == 0 ? Parity::None : at[5] == 1 ? Parity::Odd : Parity::Even;
    settings.stopBits = at[6] == 2 ? StopBits::Two : StopBits::One;
    return settings;
}

} // namespace serial::wire
