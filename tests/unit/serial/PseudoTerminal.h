#pragma once
// A pseudo-terminal pair for the port tests: the test plays the meter on the master side, the
// port under test opens the slave by its path.
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <unistd.h>
#include <vector>

class PseudoTerminal {
public:
    PseudoTerminal() {
        char name[256] = {};
        if (::openpty(&master_, &slave_, name, nullptr, nullptr) == 0) path_ = name;
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~PseudoTerminal() {
        CloseMaster();
        if (slave_ >= 0) ::close(slave_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool Ok() const { return !path_.empty(); }
    const std::string& SlavePath() const { return path_; }

    void Send(const std::vector<uint8_t>& bytes) const {
        if (!bytes.empty()) (void)!::write(master_, bytes.data(), bytes.size());
    }
    // What the port wrote, waiting up to timeoutMs for the first byte.
    std::vector<uint8_t> Receive(int timeoutMs = 1000) const {
        std::vector<uint8_t> bytes;
        pollfd entry{master_, POLLIN, 0};
        if (::poll(&entry, 1, timeoutMs) <= 0) return bytes;
        uint8_t buffer[4096];
        for (;;) {
            const ssize_t got = ::read(master_, buffer, sizeof buffer);
            if (got <= 0) break;
            bytes.insert(bytes.end(), buffer, buffer + got);
        }
        return bytes;
    }
    // Waits until bytes sent by the master are in the slave's input buffer.
    bool SlaveHasInput(int timeoutMs = 1000) const {
        pollfd entry{slave_, POLLIN, 0};
        return ::poll(&entry, 1, timeoutMs) > 0;
    }
    // As an adapter pulled out: the slave side hangs up.
    void CloseMaster() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }
    // The slave descriptor openpty made; the tests close it once the port is open, so that the
    // hang-up of the master reaches the port alone.
    void CloseSlave() {
        if (slave_ >= 0) ::close(slave_);
        slave_ = -1;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};
