#pragma once
// A USB HID meter cable played in software, reached by the emulated HID backend through a Unix
// socket. It answers the live request of its meter series (0x82 0x66 for the 6434w meters, 0x86 0x66
// for the 47w meters) with the frames it is given, in order, and the
// memory-block commands 0x52 0x88 / 0x89 / 0x8A from a memory image with their checksum; it can stay
// silent, send only some reports of a reply, give a bad checksum, or be unplugged. It runs on a
// thread of its own, in a test's process or in the cable-emulator program.
#include "tests/emulators/cable/FrameBuilder47w.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace emulator {

constexpr uint16_t kCableVendor = 0x0820;
constexpr uint16_t kCableProduct = 0x0001;

// One HID interface the emulator presents; the cable is one of them, others are bystanders.
struct Interface {
    uint16_t vendor = kCableVendor;
    uint16_t product = kCableProduct;
    uint16_t version = 0x0100;
    bool attributesOk = true;
    bool serialOk = true;
    // The first 8 bytes of the serial-number string in UTF-16LE, here "1234".
    std::array<uint8_t, 8> serial{'1', 0, '2', 0, '3', 0, '4', 0};
    bool isCable = true; // goes away when the cable is unplugged
};

// What happens to one live request, taken from the queue in order.
struct LiveStep {
    enum class Kind {
        Answer,  // reply with `reports` of the three reports of `reply` (0: stay silent)
        Unplug,  // unplug the cable; plug it back after `ms` (0: stays unplugged)
        Delay,   // from now on, wait `ms` before each answer
        BadSums, // the next `count` memory blocks carry a wrong checksum
    };
    Kind kind = Kind::Answer;
    Reply reply{};
    int reports = kLiveReports;
    bool repeatLast = false; // Answer: send the last full reply instead of `reply`
    int count = 1;           // Answer: how many live requests it answers
    int ms = 0;
};

enum class WhenDone {
    Hold, // answer with the last reply again (silent when there was none)
    Loop, // start the queue again
};

// What a memory reply does: reports sent of the four, and whether the checksum is wrong.
struct MemoryFault {
    int reports = 4;
    bool badChecksum = false;
};

class CableEmulator {
public:
    // Listens on socketPath, or on a fresh path in the temporary directory when it is empty.
    explicit CableEmulator(std::string socketPath = {});
    ~CableEmulator();
    CableEmulator(const CableEmulator&) = delete;
    CableEmulator& operator=(const CableEmulator&) = delete;

    const std::string& SocketPath() const;
    // False when the socket could not be made; Error() says why.
    bool Listening() const;
    std::string Error() const;

    void SetInterfaces(std::vector<Interface> interfaces);
    // The meter behind the cable: which live request it answers (the 6434w meter's by default).
    void SetSeries(Series series);
    Series GetSeries() const;
    void SetVersion(uint16_t version);
    void SetSerial(const std::array<uint8_t, 8>& serial);

    // The live queue.
    void Queue(const LiveStep& step);
    void QueueFrame(const Lcd& lcd, int count = 1);
    void QueueReply(const Reply& reply, int reports = kLiveReports, int count = 1);
    void QueueSilence(int count = 1);
    void SetWhenDone(WhenDone whenDone);
    void SetReplyDelay(int ms);

    // The memory image the block commands read, 24 bytes a block; bytes past its end read as 0.
    void SetMemory(std::vector<uint8_t> image);
    void QueueMemoryFault(const MemoryFault& fault, int count = 1);

    void Unplug();
    void Plug();
    bool Plugged() const;

    int LiveRequests() const;
    // Every output report the cable received, in order: report id 0, 0, command, argument.
    std::vector<std::array<uint8_t, 4>> Requests() const;
    std::vector<uint8_t> MemoryArguments() const; // argument bytes of the 0x52 commands, in order
    int OpenDevices() const;                      // connections opened and not yet closed

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace emulator
