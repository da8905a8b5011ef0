#pragma once
// A serial port on one descriptor that poll() waits on: the part the termios and the socket backend
// share. It keeps the time-outs and runs reads and writes to their deadlines (Deadlines.h); each
// backend says how to move bytes without waiting, and does the rest of the port its own way.
#include "platform/serial/Deadlines.h"
#include "platform/serial/SerialPort.h"

namespace serial {

Nanos SteadyNow();

// Waits until fd is ready for events or until end (empty: no end). 1 ready, 0 time-out, -1 gone.
int WaitReady(int fd, short events, std::optional<Nanos> end);

// What one try to move bytes without waiting did: bytes moved, or none (it would wait), or the
// device is gone.
struct Moved {
    size_t count = 0;
    bool gone = false;
};

class DescriptorPort : public SerialPort {
public:
    explicit DescriptorPort(int fd) : fd_(fd) {}

    bool IsOpen() const override { return fd_ >= 0; }
    std::optional<Timeouts> GetTimeouts() override;
    bool SetTimeouts(const Timeouts& timeouts) override;
    IoResult Read(uint8_t* buffer, size_t count) override;
    IoResult Write(const uint8_t* data, size_t count) override;
    void Pause(uint32_t ms) override;

protected:
    virtual Moved TakeNow(uint8_t* into, size_t room) = 0;
    virtual Moved PutNow(const uint8_t* from, size_t left) = 0;

    int fd_;

private:
    Timeouts timeouts_{};
};

} // namespace serial
