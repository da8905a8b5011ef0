// The termios backend. It speaks termios2 (TCGETS2/TCSETS2), which carries any baud rate through
// BOTHER, so this file takes the kernel's termbits and not the C library's <termios.h>, whose
// struct of the same name would clash.
#include "platform/serial/DescriptorPort.h"
#include "platform/serial/ExclusiveOpen.h"
#include "platform/serial/SerialPort.h"

#include <asm/termbits.h>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace serial {

namespace {

// Major numbers of the Unix98 pseudo-terminal slaves.
constexpr unsigned kPtySlaveMajorFirst = 136;
constexpr unsigned kPtySlaveMajorLast = 143;

// A driver that cannot make a rate exactly picks the nearest it can; within this part of the rate
// asked the line still works, beyond it the setting counts as refused.
constexpr double kBaudTolerance = 0.025;

// Bits on the wire per character at most (start, 8 data, parity, 2 stop), for the drain bound.
constexpr uint64_t kBitsPerCharacter = 12;
constexpr auto kDrainMargin = std::chrono::milliseconds(1000);
constexpr auto kDrainStep = std::chrono::milliseconds(1);

struct BaudCode {
    uint32_t rate;
    tcflag_t code;
};

constexpr BaudCode kBaudCodes[] = {
    {50, B50},           {75, B75},         {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},       {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},     {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200}, {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600}, {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000},
};

struct DataBitsCode {
    int bits;
    tcflag_t code;
};

constexpr DataBitsCode kDataBitsCodes[] = {{5, CS5}, {6, CS6}, {7, CS7}, {8, CS8}};

bool GetTermios(int fd, termios2& tio) {
    return ::ioctl(fd, TCGETS2, &tio) == 0;
}

bool PutTermios(int fd, const termios2& tio) {
    return ::ioctl(fd, TCSETS2, &tio) == 0;
}

uint32_t BaudOf(const termios2& tio) {
    const tcflag_t code = tio.c_cflag & CBAUD;
    if (code == BOTHER) return tio.c_ospeed;
    for (const auto& entry : kBaudCodes)
        if (entry.code == code) return entry.rate;
    return tio.c_ospeed;
}

void SetBaud(termios2& tio, uint32_t rate) {
    tcflag_t code = BOTHER;
    for (const auto& entry : kBaudCodes)
        if (entry.rate == rate) code = entry.code;
    // The input rate follows the output rate (input code 0).
    tio.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
    tio.c_cflag |= code;
    tio.c_ispeed = rate;
    tio.c_ospeed = rate;
}

int DataBitsOf(const termios2& tio) {
    for (const auto& entry : kDataBitsCodes)
        if (entry.code == (tio.c_cflag & CSIZE)) return entry.bits;
    return 8;
}

bool CloseEnough(uint32_t asked, uint32_t got) {
    return std::fabs(static_cast<double>(got) - asked) <= kBaudTolerance * asked;
}

LineSettings SettingsOf(const termios2& tio) {
    LineSettings settings;
    settings.baudRate = BaudOf(tio);
    settings.dataBits = DataBitsOf(tio);
    settings.parity = (tio.c_cflag & PARENB) == 0   ? Parity::None
                      : (tio.c_cflag & PARODD) != 0 ? Parity::Odd
                                                    : Parity::Even;
    settings.stopBits = (tio.c_cflag & CSTOPB) != 0 ? StopBits::Two : StopBits::One;
    return settings;
}

// Raw bytes both ways: no flow control, no character translation, no signals, no modem control.
// VMIN 1 makes a non-blocking read with nothing there fail with EAGAIN, so that a read of 0 bytes
// means a hang-up.
void MakeRaw(termios2& tio) {
    tio.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY |
                     INPCK | IUCLC | IMAXBEL);
    tio.c_oflag &= ~OPOST;
    tio.c_lflag &= ~(ECHO | ECHOE | ECHOK | ECHONL | ICANON | ISIG | IEXTEN);
    tio.c_cflag &= ~CRTSCTS;
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
}

// What a read() or write() on the non-blocking descriptor did: a hang-up reads as 0 bytes.
Moved MovedBy(ssize_t done) {
    if (done > 0) return {static_cast<size_t>(done), false};
    if (done < 0 && (errno == EAGAIN || errno == EINTR)) return {0, false};
    return {0, true};
}

bool IsPseudoTerminal(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode)) return false;
    const unsigned majorNumber = major(info.st_rdev);
    return majorNumber >= kPtySlaveMajorFirst && majorNumber <= kPtySlaveMajorLast;
}

class TermiosPort final : public DescriptorPort {
public:
    TermiosPort(int fd, bool pseudoTerminal) : DescriptorPort(fd), pseudoTerminal_(pseudoTerminal) {}
    ~TermiosPort() override { Close(); }
    TermiosPort(const TermiosPort&) = delete;
    TermiosPort& operator=(const TermiosPort&) = delete;

    void Close() override {
        CloseExclusive(fd_);
        fd_ = -1;
    }

    std::optional<LineSettings> GetLine() override {
        termios2 tio{};
        if (fd_ < 0 || !GetTermios(fd_, tio)) return std::nullopt;
        return SettingsOf(tio);
    }

    bool SetLine(const LineSettings& settings) override {
        if (fd_ < 0 || settings.baudRate == 0 || settings.dataBits < 5 || settings.dataBits > 8) return false;
        termios2 old{};
        if (!GetTermios(fd_, old)) return false;
        termios2 tio = old;
        SetBaud(tio, settings.baudRate);
        tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
        for (const auto& entry : kDataBitsCodes)
            if (entry.bits == settings.dataBits) tio.c_cflag |= entry.code;
        if (settings.parity != Parity::None) tio.c_cflag |= PARENB;
        if (settings.parity == Parity::Odd) tio.c_cflag |= PARODD;
        if (settings.stopBits == StopBits::Two) tio.c_cflag |= CSTOPB;
        if (!PutTermios(fd_, tio)) return false;
        if (Accepted(settings)) return true;
        PutTermios(fd_, old);
        return false;
    }

    bool Purge(Buffer buffer) override {
        if (fd_ < 0) return false;
        return ::ioctl(fd_, TCFLSH, buffer == Buffer::Receive ? TCIFLUSH : TCOFLUSH) == 0;
    }

    bool Drain() override {
        if (fd_ < 0) return false;
        // Bounded by what is queued at the line's rate, so that a stuck driver cannot hold us.
        int queued = 0;
        if (::ioctl(fd_, TIOCOUTQ, &queued) != 0) return false;
        const auto line = GetLine();
        const uint64_t rate = line && line->baudRate > 0 ? line->baudRate : 9600;
        const auto end =
            std::chrono::steady_clock::now() + kDrainMargin +
            std::chrono::milliseconds(static_cast<uint64_t>(queued) * kBitsPerCharacter * 1000 / rate);
        while (queued > 0) {
            if (std::chrono::steady_clock::now() >= end) return false;
            const timespec step{0, std::chrono::duration_cast<Nanos>(kDrainStep).count()};
            ::nanosleep(&step, nullptr);
            if (::ioctl(fd_, TIOCOUTQ, &queued) != 0) return false;
        }
        // The queue is empty; what remains is the character in the shift register.
        return ::ioctl(fd_, TCSBRK, 1) == 0;
    }

    bool SetControlLine(Line line, bool raised) override {
        if (fd_ < 0) return false;
        const int bits = line == Line::Rts ? TIOCM_RTS : TIOCM_DTR;
        return ::ioctl(fd_, raised ? TIOCMBIS : TIOCMBIC, &bits) == 0;
    }

protected:
    Moved TakeNow(uint8_t* into, size_t room) override { return MovedBy(::read(fd_, into, room)); }
    Moved PutNow(const uint8_t* from, size_t left) override { return MovedBy(::write(fd_, from, left)); }

private:
    // Reads the settings back: a driver may have kept a size or a rate it cannot make. A
    // pseudo-terminal has no wire and keeps its characters at 8 bits whatever is asked.
    bool Accepted(const LineSettings& asked) {
        const auto got = GetLine();
        if (!got || !CloseEnough(asked.baudRate, got->baudRate)) return false;
        if (pseudoTerminal_) return true;
        return got->dataBits == asked.dataBits && got->parity == asked.parity &&
               got->stopBits == asked.stopBits;
    }

    bool pseudoTerminal_;
};

} // namespace

std::unique_ptr<SerialPort> OpenTermiosPort(const std::string& path) {
    const int fd = OpenExclusive(path);
    if (fd < 0) return nullptr;
    termios2 tio{};
    if (!GetTermios(fd, tio)) {
        CloseExclusive(fd);
        return nullptr;
    }
    MakeRaw(tio);
    if (!PutTermios(fd, tio)) {
        CloseExclusive(fd);
        return nullptr;
    }
    return std::make_unique<TermiosPort>(fd, IsPseudoTerminal(fd));
}

} // namespace serial
