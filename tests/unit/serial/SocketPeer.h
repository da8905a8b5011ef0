#pragma once
// The far end of the socket backend for the port tests: a minimal emulator that takes one port at a
// time, answers its open, keeps every line-settings and control-line message, and lets the test
// send and receive data bytes. It serves on a thread of its own, as an emulator does.
#include "platform/serial/SocketProtocol.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class SocketPeer {
public:
    SocketPeer() {
        static std::atomic<int> counter{0};
        path_ = (std::filesystem::temp_directory_path() /
                 ("dmm-port-peer-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".sock"))
                    .string();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
        listen_ = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (bind(listen_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            listen(listen_, 4) == 0)
            thread_ = std::thread([this] { Serve(); });
    }
    ~SocketPeer() {
        stopping_ = true;
        Wake();
        if (thread_.joinable()) thread_.join();
        Vanish();
        close(wake_);
        unlink(path_.c_str());
    }
    SocketPeer(const SocketPeer&) = delete;
    SocketPeer& operator=(const SocketPeer&) = delete;

    bool Ok() const { return thread_.joinable(); }
    std::string PortPath() const { return "unix:" + path_; }

    // Data bytes to the port.
    void Send(const std::vector<uint8_t>& bytes) {
        std::lock_guard lock(mutex_);
        std::vector<uint8_t> message{serial::wire::kData};
        message.insert(message.end(), bytes.begin(), bytes.end());
        if (port_ >= 0) (void)!send(port_, message.data(), message.size(), MSG_NOSIGNAL);
    }
    // The data bytes the port wrote, waiting up to timeoutMs for the first.
    std::vector<uint8_t> Receive(int timeoutMs = 1000) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !data_.empty(); });
        return std::exchange(data_, {});
    }
    // Every message other than data, in order, for example {'L', settings...} or {'C', lines}.
    std::vector<std::vector<uint8_t>> Messages() {
        std::lock_guard lock(mutex_);
        return messages_;
    }
    int Opens() {
        std::lock_guard lock(mutex_);
        return opens_;
    }
    // From now on nothing the port writes is taken, so that its buffer fills.
    void StopReading() {
        std::lock_guard lock(mutex_);
        reading_ = false;
    }
    // As an emulator that ends: the open port sees it vanish and no port opens any more.
    void Vanish() {
        std::lock_guard lock(mutex_);
        if (port_ >= 0) close(port_);
        if (listen_ >= 0) close(listen_);
        port_ = listen_ = -1;
    }

private:
    void Wake() {
        const uint64_t one = 1;
        (void)!write(wake_, &one, sizeof one);
    }

    void Serve() {
        while (!stopping_) {
            std::vector<pollfd> fds{{wake_, POLLIN, 0}};
            {
                std::lock_guard lock(mutex_);
                if (listen_ >= 0) fds.push_back({listen_, POLLIN, 0});
                if (port_ >= 0 && reading_) fds.push_back({port_, POLLIN, 0});
            }
            if (poll(fds.data(), fds.size(), 50) < 0) continue;
            std::lock_guard lock(mutex_);
            // The port first, to its end: a port that has closed makes room for the next open.
            while (port_ >= 0 && reading_ && Take()) {
            }
            if (listen_ >= 0) Accept();
        }
    }

    void Accept() {
        for (;;) {
            int fd = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) return;
            if (fd < 3) { // the standard streams' numbers stay free for the tests of them
                const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
                close(fd);
                fd = moved;
            }
            // A port that closed just before this open came makes room for it.
            while (port_ >= 0 && reading_ && Take()) {
            }
            if (port_ >= 0)
                close(fd); // one port at a time
            else
                port_ = fd;
        }
    }

    // One message of the port, under mutex_; false when none was there.
    bool Take() {
        uint8_t message[serial::wire::kMaxMessage];
        const ssize_t got = recv(port_, message, sizeof message, MSG_DONTWAIT);
        if (got < 0) return false;
        if (got == 0) {
            close(port_);
            port_ = -1;
            return false;
        }
        if (message[0] == serial::wire::kOpen) {
            ++opens_;
            const uint8_t reply[] = {serial::wire::kOpened, 1};
            (void)!send(port_, reply, sizeof reply, MSG_NOSIGNAL);
        }
        if (message[0] == serial::wire::kData)
            data_.insert(data_.end(), message + 1, message + got);
        else
            messages_.emplace_back(message, message + got);
        changed_.notify_all();
        return true;
    }

    std::string path_;
    int listen_ = -1, port_ = -1, wake_ = -1;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<uint8_t> data_;
    std::vector<std::vector<uint8_t>> messages_;
    int opens_ = 0;
    bool reading_ = true;
};
