// The wait every cable transfer makes: for its descriptor, its time-out or a cancel, and nothing else.
#include "platform/hid/FdWait.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

constexpr int kLongWaitMs = 60000; // never reached: the test's own time-out would end it first

class FdWait : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends), 0); }
    void TearDown() override {
        for (int fd : ends)
            if (fd >= 0) close(fd);
    }
    void Send() { ASSERT_EQ(write(ends[1], "R", 1), 1); }
    void HangUp() {
        close(ends[1]);
        ends[1] = -1;
    }

    int ends[2] = {-1, -1};
    hid::CancelSignal cancel;
};

TEST_F(FdWait, ReadyTimedOutHungUpOrCancelled) {
    EXPECT_EQ(hid::WaitForFd(ends[0], POLLIN, &cancel, 10), hid::Wait::TimedOut);
    Send();
    EXPECT_EQ(hid::WaitForFd(ends[0], POLLIN, &cancel, 10), hid::Wait::Done);
    EXPECT_EQ(hid::WaitForFd(ends[0], POLLIN, nullptr, 10), hid::Wait::Done);
    cancel.Set();
    EXPECT_TRUE(cancel.IsSet());
    EXPECT_EQ(hid::WaitForFd(ends[0], POLLIN, &cancel, 10), hid::Wait::Abandoned); // even with data
    hid::CancelSignal fresh;
    char byte;
    ASSERT_EQ(read(ends[0], &byte, 1), 1);
    // A cable that went away ends the wait at once; the read that follows tells it.
    HangUp();
    EXPECT_NE(hid::WaitForFd(ends[0], POLLIN, &fresh, kLongWaitMs), hid::Wait::TimedOut);
    EXPECT_EQ(read(ends[0], &byte, 1), 0);
}

// A report or a cancel from another thread ends a wait with a long time-out at once.
TEST_F(FdWait, AReportOrACancelEndsALongWait) {
    std::thread sender([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Send();
    });
    EXPECT_EQ(hid::WaitForFd(ends[0], POLLIN, &cancel, kLongWaitMs), hid::Wait::Done);
    sender.join();
    char byte;
    ASSERT_EQ(read(ends[0], &byte, 1), 1);

    std::thread canceller([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        cancel.Set();
    });
    EXPECT_EQ(hid::WaitForFd(ends[0], POLLIN, &cancel, kLongWaitMs), hid::Wait::Abandoned);
    canceller.join();
}

} // namespace
