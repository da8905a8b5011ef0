/*
 * Plays a meter cable over a Unix socket, with one server thread doing the socket work. The thread
 * polls the listening socket, an eventfd and its connections; each message goes to Handle, which
 * opens an interface or turns a command into reports that Schedule holds until they are due. The
 * public methods run on the caller's thread and change or read shared state under the mutex.
 * Unplug and Plug also wake the thread, because they alter what its next pass must do. Live
 * answers come from a queue of steps, memory answers from an image and a block cursor.
 */
#include "tests/emulators/cable/CableEmulator.h"

#include "platform/hid/EmulatorProtocol.h"
#include "tests/emulators/common/EmulatorSupport.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

namespace emulator {
namespace {

using Clock = std::chrono::steady_clock;
namespace wire = hid::wire;

// The cable's commands: output report {report id 0, 0, command, argument}.
constexpr std::size_t kCommandByte = 2;
// Offsets count from the report id. A socket message has a type byte in front of the report, so
// Handle adds 1 to them.
constexpr std::size_t kArgumentByte = 3;
constexpr uint8_t kLiveArgument = 0x66;
constexpr uint8_t kMemoryCommand = 0x52;
constexpr uint8_t kFirstBlock = 0x88;
constexpr uint8_t kNextBlock = 0x89;
constexpr uint8_t kSameBlock = 0x8A;
constexpr int kBlockBytes = 24;
constexpr int kBlockDataBytes = 8; // data bytes 1 to 8 of reports 0 to 2
// Three reports carry the 24 data bytes, 8 apiece, and the fourth carries the checksum.
constexpr int kMemoryReports = 4;

// Low byte first: 0x0820 is stored as 0x20, 0x08.
void Put16(uint8_t* at, uint16_t value) {
    at[0] = value & 0xFF;
    at[1] = value >> 8;
}

} // namespace

// Shared between the caller's threads and the server thread. Fields under the mutex may be touched
// by both; clients and pending need no lock because the server thread alone uses them. The mutex
// is not recursive, so a method that locks it must not be called with it held.
struct CableEmulator::State {
    std::string socketPath;
    std::string error;
    // Stays -1 until the socket exists, which tells the destructor whether there is something to
    // close.
    int listenFd = -1;
    int wakeFd = -1;
    // Joinable only when the constructor got through every step, so it doubles as the answer of
    // Listening.
    std::thread server;
    std::atomic<bool> stopping{false};

    mutable std::mutex mutex; // guards everything below
    std::vector<Interface> interfaces{Interface{}};
    bool plugged = true;
    // Set by an Unplug step with a time; empty means that the cable stays as it is until Plug or
    // Unplug is called.
    std::optional<Clock::time_point> replugAt;
    std::vector<LiveStep> steps;
    // Steps stay in the list after use, and this index moves on instead, so that Loop can start
    // them again.
    std::size_t stepIndex = 0;
    // Live requests that the current Answer step has served so far.
    int stepUsed = 0;
    // The last reply that went out with its full set of reports; Hold and repeatLast send it
    // again.
    std::optional<Reply> lastReply;
    WhenDone whenDone = WhenDone::Hold;
    int delayMs = 0;
    std::vector<uint8_t> memory;
    // Block that the last memory command read; -1 until there has been one.
    int blockCursor = -1;
    std::deque<MemoryFault> memoryFaults;
    Series series = Series::k6434w;
    int liveRequests = 0;
    std::vector<std::array<uint8_t, 4>> requests;
    std::vector<uint8_t> memoryArguments;
    int openDevices = 0;

    struct Client {
        // Pending reports name their connection by this id and not by fd, since the system gives a
        // closed descriptor's number to a later connection.
        uint64_t id;
        int fd;
        int interface = -1; // index into interfaces once opened
    };
    std::vector<Client> clients; // server thread only
    uint64_t nextClientId = 1;
    struct Pending {
        Clock::time_point due;
        uint64_t client;
        std::vector<uint8_t> message;
    };
    std::vector<Pending> pending; // server thread only, in due order

    // Makes the eventfd readable, which ends a poll that may otherwise wait without limit.
    void Wake() {
        const uint64_t one = 1;
        [[maybe_unused]] const auto written = write(wakeFd, &one, sizeof(one));
    }

    // Interfaces present now: every bystander, and the cable while plugged. Under mutex.
    std::vector<int> Visible() const {
        std::vector<int> visible;
        for (std::size_t i = 0; i < interfaces.size(); ++i)
            if (plugged || !interfaces[i].isCable) visible.push_back(static_cast<int>(i));
        return visible;
    }

    // Does not block and raises no SIGPIPE when the peer is gone. A message that cannot be sent is
    // dropped; a closed connection is noticed later through poll.
    void Send(const Client& client, const std::vector<uint8_t>& message) {
        [[maybe_unused]] const auto sent =
            send(client.fd, message.data(), message.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }

    // Keeps pending in due order. upper_bound puts a message behind those with the same due time,
    // so the reports of one reply leave in the order they were scheduled.
    void Schedule(uint64_t client, Clock::time_point due, std::vector<uint8_t> message) {
        auto at = std::upper_bound(pending.begin(), pending.end(), due,
                                   [](Clock::time_point t, const Pending& p) { return t < p.due; });
        pending.insert(at, Pending{due, client, std::move(message)});
    }

    static std::vector<uint8_t> InputReport(const uint8_t* bytes) {
        std::vector<uint8_t> message(1 + kReportBytes);
        message[0] = wire::kInputReport;
        std::copy_n(bytes, kReportBytes, message.begin() + 1);
        return message;
    }

    // The reply to the next live request, if any, and how many of its reports go out. Under mutex.
    std::optional<std::pair<Reply, int>> NextLiveAnswer() {
        // Two passes are enough: the first may run off the end of the queue and rewind it, and the
        // second then meets an Answer or Unplug step.
        for (int guard = 0; guard < 2; ++guard) {
            while (stepIndex < steps.size()) {
                const LiveStep& step = steps[stepIndex];
                switch (step.kind) {
                // Delay and BadSums use up no request: they take effect on the way to the next
                // Answer. AnswerLive reads delayMs after this, so the new delay already applies to
                // the request being handled.
                case LiveStep::Kind::Delay:
                    delayMs = step.ms;
                    ++stepIndex;
                    continue;
                case LiveStep::Kind::BadSums:
                    // Queued behind faults already waiting, with the full four reports, so that
                    // the checksum is the only thing wrong.
                    for (int i = 0; i < step.count; ++i) memoryFaults.push_back({kMemoryReports, true});
                    ++stepIndex;
                    continue;
                case LiveStep::Kind::Unplug:
                    // Moves on before returning, or the first request after replugging would
                    // unplug the cable again. The request that meets this step gets no answer.
                    ++stepIndex;
                    plugged = false;
                    if (step.ms > 0) replugAt = Clock::now() + std::chrono::milliseconds(step.ms);
                    return std::nullopt;
                case LiveStep::Kind::Answer:
                    break;
                }
                const LiveStep answer = step;
                // With count 3, stepUsed reaches 1, 2 and then 3, and the third request moves on
                // to the next step. A count of 0 or less still serves one request.
                if (++stepUsed >= std::max(1, answer.count)) {
                    ++stepIndex;
                    stepUsed = 0;
                }
                // With no full reply sent yet, repeatLast falls back to the step's own reply.
                const Reply reply = answer.repeatLast && lastReply ? *lastReply : answer.reply;
                // Silent and partial answers are not remembered, so Hold goes back to the last
                // complete display.
                if (answer.reports >= kLiveReports) lastReply = reply;
                return std::make_pair(reply, std::clamp(answer.reports, 0, kLiveReports));
            }
            // A queue without an Answer step is not restarted: a second pass would repeat its
            // delays and faults and still give no reply.
            const bool canLoop = std::any_of(steps.begin(), steps.end(), [](const LiveStep& s) {
                return s.kind == LiveStep::Kind::Answer;
            });
            if (whenDone != WhenDone::Loop || !canLoop) break;
            stepIndex = 0;
            stepUsed = 0;
        }
        // Reached when the queue has run out and is not looped. Without an earlier full reply the
        // result is zero reports, which is silence.
        if (lastReply) return std::make_pair(*lastReply, kLiveReports);
        return std::make_pair(Reply{}, 0);
    }

    // The lock covers the choice of the answer and its delay. The reports share one due time, so
    // they go out together once the delay is over.
    void AnswerLive(const Client& client) {
        std::optional<std::pair<Reply, int>> answer;
        int delay = 0;
        {
            std::lock_guard lock(mutex);
            ++liveRequests;
            answer = NextLiveAnswer();
            delay = delayMs;
        }
        if (!answer) return;
        const auto due = Clock::now() + std::chrono::milliseconds(delay);
        for (int report = 0; report < answer->second; ++report)
            Schedule(client.id, due, InputReport(answer->first.data() + report * kReportBytes));
    }

    // Builds one block reply: moves the cursor, takes at most one queued fault, copies 24 bytes of
    // the image and adds their sum.
    void AnswerMemory(const Client& client, uint8_t argument) {
        std::array<uint8_t, kMemoryReports * kReportBytes> reply{};
        MemoryFault fault;
        int delay = 0;
        {
            std::lock_guard lock(mutex);
            memoryArguments.push_back(argument);
            // The first-block command rewinds to 0, the next-block command steps on, and the
            // same-block command keeps the cursor, which lets a reader ask again after a bad
            // reply. From the initial -1, all three land on block 0.
            if (argument == kFirstBlock)
                blockCursor = 0;
            else if (argument == kNextBlock)
                ++blockCursor;
            else if (blockCursor < 0)
                blockCursor = 0;
            // One fault is used up per memory command; with none queued, the default sends four
            // reports with a good checksum.
            if (!memoryFaults.empty()) {
                fault = memoryFaults.front();
                memoryFaults.pop_front();
            }
            delay = delayMs;
            unsigned sum = 0;
            for (int i = 0; i < kBlockBytes; ++i) {
                // Block 2, byte 5 is image byte 2 * 24 + 5 = 53.
                const std::size_t at = static_cast<std::size_t>(blockCursor) * kBlockBytes + i;
                const uint8_t byte = at < memory.size() ? memory[at] : 0;
                // Byte 0 of a report is skipped and stays 0. For i = 10 the target is report 10 /
                // 8 = 1, byte 1 + 10 % 8 = 3.
                reply[static_cast<std::size_t>((i / kBlockDataBytes) * kReportBytes + 1 +
                                               i % kBlockDataBytes)] = byte;
                sum += byte;
            }
            // Off by one is enough to make the sum differ from the data, which itself stays
            // correct.
            if (fault.badChecksum) ++sum;
            // The sum is at most 24 * 255 = 6120, so it fits in the 16 bits at bytes 1 and 2 of
            // the fourth report.
            Put16(reply.data() + 3 * kReportBytes + 1, static_cast<uint16_t>(sum & 0xFFFF));
        }
        const auto due = Clock::now() + std::chrono::milliseconds(delay);
        for (int report = 0; report < std::clamp(fault.reports, 0, kMemoryReports); ++report)
            Schedule(client.id, due, InputReport(reply.data() + report * kReportBytes));
    }

    // Handles one message; false when the connection is to be closed.
    bool Handle(Client& client, const uint8_t* message, std::size_t size) {
        if (size == 0) return false;
        // Until an interface is opened, a connection may only enumerate or open. A failed open
        // leaves interface at -1, so the peer can try again on the same connection.
        if (client.interface < 0) {
            if (message[0] == wire::kEnumerate) {
                std::lock_guard lock(mutex);
                Send(client, {wire::kEnumerateReply, static_cast<uint8_t>(Visible().size())});
                return true;
            }
            if (message[0] == wire::kOpen && size >= 2) {
                std::vector<uint8_t> reply(wire::kOpenReplyBytes, 0);
                reply[0] = wire::kOpenReply;
                std::lock_guard lock(mutex);
                // The peer's number counts visible interfaces, which must be turned into an index
                // into the full list. With a cable at 0 and a bystander at 1, unplugging leaves
                // {1}, so opening number 0 gives interface 1.
                const auto visible = Visible();
                if (message[1] < visible.size()) {
                    client.interface = visible[message[1]];
                    const Interface& chosen = interfaces[static_cast<std::size_t>(client.interface)];
                    reply[wire::kOpened] = 1;
                    reply[wire::kAttributesOk] = chosen.attributesOk;
                    Put16(&reply[wire::kVendor], chosen.vendor);
                    Put16(&reply[wire::kProduct], chosen.product);
                    Put16(&reply[wire::kVersion], chosen.version);
                    reply[wire::kSerialOk] = chosen.serialOk;
                    std::copy(chosen.serial.begin(), chosen.serial.end(), reply.begin() + wire::kSerial);
                    // Balanced by CloseClient, which counts down just for connections that have an
                    // interface.
                    ++openDevices;
                }
                // A number out of range gets a reply of the same length with its opened flag left
                // at 0.
                Send(client, reply);
                return true;
            }
            return false;
        }
        // Needs the type byte and four report bytes, 5 in all. Once opened, a connection survives
        // a short or unknown message, which is ignored.
        if (message[0] != wire::kOutputReport || size < 1 + kArgumentByte + 1) return true;
        bool isCable = false;
        {
            std::lock_guard lock(mutex);
            isCable = interfaces[static_cast<std::size_t>(client.interface)].isCable && plugged;
        }
        if (!isCable) return true; // a bystander ignores the cable's commands
        const uint8_t command = message[1 + kCommandByte];
        const uint8_t argument = message[1 + kArgumentByte];
        uint8_t liveCommand = 0;
        {
            std::lock_guard lock(mutex);
            // Recorded before the command is judged, so Requests also shows commands that get no
            // answer.
            requests.push_back({message[1], message[2], command, argument});
            liveCommand = LiveCommandOf(series);
        }
        // The locks above have ended by here, as AnswerLive and AnswerMemory take the mutex
        // themselves. Other commands are met with silence.
        if (command == liveCommand && argument == kLiveArgument)
            AnswerLive(client);
        else if (command == kMemoryCommand &&
                 (argument == kFirstBlock || argument == kNextBlock || argument == kSameBlock))
            AnswerMemory(client, argument);
        return true;
    }

    // Erasing shifts the later connections down, so loops that close while walking the list go
    // from the end. The caller must not hold the mutex.
    void CloseClient(std::size_t at) {
        const Client client = clients[at];
        close(client.fd);
        clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(at));
        // Drops replies still waiting for this connection.
        std::erase_if(pending, [&](const Pending& p) { return p.client == client.id; });
        if (client.interface >= 0) {
            std::lock_guard lock(mutex);
            --openDevices;
        }
    }

    // One pass settles the plug state, sends what is due, waits, and then serves messages and new
    // connections.
    void Run() {
        uint8_t buffer[wire::kMaxMessage];
        while (!stopping) {
            // An unplugged cable drops its connections; a timed unplug ends.
            bool unplugged = false;
            std::optional<Clock::time_point> replug;
            {
                std::lock_guard lock(mutex);
                if (replugAt && Clock::now() >= *replugAt) {
                    plugged = true;
                    replugAt.reset();
                }
                // Copied out so that the rest of the pass works without the lock, which
                // CloseClient needs.
                unplugged = !plugged;
                replug = replugAt;
            }
            if (unplugged)
                for (std::size_t i = clients.size(); i-- > 0;) {
                    // Connections to bystanders, and those that have not opened an interface,
                    // outlive the unplugging.
                    bool cable = false;
                    if (clients[i].interface >= 0) {
                        std::lock_guard lock(mutex);
                        cable = interfaces[static_cast<std::size_t>(clients[i].interface)].isCable;
                    }
                    if (cable) CloseClient(i);
                }
            // Reports that are due go out.
            const auto now = Clock::now();
            while (!pending.empty() && pending.front().due <= now) {
                const Pending next = pending.front();
                pending.erase(pending.begin());
                for (const auto& client : clients)
                    if (client.id == next.client) Send(client, next.message);
            }

            // Slot 0 is the listener, slot 1 the eventfd, and connection i has slot 2 + i.
            std::vector<pollfd> fds{{listenFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
            for (const auto& client : clients) fds.push_back({client.fd, POLLIN, 0});
            int timeout = -1;
            // Sleeps until the next report or the timed replug, whichever is sooner; with neither,
            // the timeout of -1 waits for a descriptor.
            auto wakeAt = pending.empty() ? std::optional<Clock::time_point>() : pending.front().due;
            if (replug && (!wakeAt || *replug < *wakeAt)) wakeAt = replug;
            // The cast cuts off part milliseconds, so 1 is added: 4.6 ms left gives 5. Without it
            // poll would return early and the loop would spin until the due time.
            if (wakeAt)
                timeout = static_cast<int>(std::max<long long>(
                    0, std::chrono::duration_cast<std::chrono::milliseconds>(*wakeAt - Clock::now()).count() +
                           1));
            if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) break;

            if (fds[1].revents & POLLIN) {
                // Reading resets the eventfd's counter; otherwise poll would return at once on
                // every later pass.
                uint64_t count = 0;
                [[maybe_unused]] const auto got = read(wakeFd, &count, sizeof(count));
            }
            // Clients first: their poll slots match the list as it was.
            for (std::size_t i = clients.size(); i-- > 0;) {
                const short events = fds[2 + i].revents;
                if (events == 0) continue;
                // A hangup or error without data counts as 0 bytes, which closes the connection
                // just as an orderly end does.
                const ssize_t got =
                    (events & POLLIN) ? recv(clients[i].fd, buffer, sizeof(buffer), MSG_DONTWAIT) : 0;
                if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
                if (got <= 0 || !Handle(clients[i], buffer, static_cast<std::size_t>(got))) CloseClient(i);
            }
            if (fds[0].revents & POLLIN) {
                // Added after the loop over the poll slots, which has no slot for it; the next
                // pass polls it.
                const int fd = accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd >= 0) clients.push_back(Client{nextClientId++, fd});
            }
        }
        while (!clients.empty()) CloseClient(clients.size() - 1);
    }
};

// A failure stores its text in error and returns without starting the thread; it does not throw.
CableEmulator::CableEmulator(std::string socketPath) : state_(std::make_unique<State>()) {
    auto& s = *state_;
    s.socketPath = socketPath.empty() ? FreshTemporaryPath("dmm-cable", ".sock") : std::move(socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path needs room for its terminating zero, hence >= and the + 1 in the copy below.
    if (s.socketPath.size() >= sizeof(address.sun_path)) {
        s.error = "socket path too long";
        return;
    }
    std::memcpy(address.sun_path, s.socketPath.c_str(), s.socketPath.size() + 1);
    // SOCK_SEQPACKET keeps message boundaries, so one recv gives one whole message and no length
    // field is needed.
    s.listenFd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    s.wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (s.listenFd < 0 || s.wakeFd < 0) {
        s.error = std::strerror(errno);
        return;
    }
    // bind fails on a path that already exists, such as a socket file left by an earlier run.
    unlink(s.socketPath.c_str());
    if (bind(s.listenFd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(s.listenFd, 16) != 0) {
        // Taken before close, which may change errno.
        s.error = std::strerror(errno);
        close(s.listenFd);
        s.listenFd = -1;
        return;
    }
    // Started last, when both descriptors are ready. The reference stays valid because State is on
    // the heap and the destructor joins the thread before freeing it.
    s.server = std::thread([&s] { s.Run(); });
}

// stopping is set before the wake-up, so the woken thread sees it. The descriptors are closed
// after the join, since the thread polls them until it ends.
CableEmulator::~CableEmulator() {
    auto& s = *state_;
    s.stopping = true;
    if (s.server.joinable()) {
        s.Wake();
        s.server.join();
        unlink(s.socketPath.c_str());
    }
    if (s.listenFd >= 0) close(s.listenFd);
    if (s.wakeFd >= 0) close(s.wakeFd);
}

const std::string& CableEmulator::SocketPath() const {
    return state_->socketPath;
}

bool CableEmulator::Listening() const {
    return state_->server.joinable();
}

// Needs no lock: the text is written in the constructor and not changed later.
std::string CableEmulator::Error() const {
    return state_->error;
}

void CableEmulator::SetInterfaces(std::vector<Interface> interfaces) {
    std::lock_guard lock(state_->mutex);
    state_->interfaces = std::move(interfaces);
}

void CableEmulator::SetSeries(Series series) {
    std::lock_guard lock(state_->mutex);
    state_->series = series;
}

Series CableEmulator::GetSeries() const {
    std::lock_guard lock(state_->mutex);
    return state_->series;
}

// Seen by connections opened from now on; an open reply already sent keeps the old version.
void CableEmulator::SetVersion(uint16_t version) {
    std::lock_guard lock(state_->mutex);
    for (auto& interface : state_->interfaces)
        if (interface.isCable) interface.version = version;
}

void CableEmulator::SetSerial(const std::array<uint8_t, 8>& serial) {
    std::lock_guard lock(state_->mutex);
    for (auto& interface : state_->interfaces)
        if (interface.isCable) interface.serial = serial;
}

void CableEmulator::Queue(const LiveStep& step) {
    std::lock_guard lock(state_->mutex);
    state_->steps.push_back(step);
}

void CableEmulator::QueueFrame(const Lcd& lcd, int count) {
    QueueReply(BuildReply(lcd), kLiveReports, count);
}

void CableEmulator::QueueReply(const Reply& reply, int reports, int count) {
    LiveStep step;
    step.reply = reply;
    step.reports = reports;
    step.count = count;
    Queue(step);
}

// Uses up count live requests without a report. The last full reply is kept, so a later Hold
// repeats the display from before the silence.
void CableEmulator::QueueSilence(int count) {
    QueueReply(Reply{}, 0, count);
}

void CableEmulator::SetWhenDone(WhenDone whenDone) {
    std::lock_guard lock(state_->mutex);
    state_->whenDone = whenDone;
}

// Applies to live and memory replies alike, until a Delay step replaces it.
void CableEmulator::SetReplyDelay(int ms) {
    std::lock_guard lock(state_->mutex);
    state_->delayMs = ms;
}

void CableEmulator::SetMemory(std::vector<uint8_t> image) {
    std::lock_guard lock(state_->mutex);
    state_->memory = std::move(image);
}

void CableEmulator::QueueMemoryFault(const MemoryFault& fault, int count) {
    std::lock_guard lock(state_->mutex);
    for (int i = 0; i < count; ++i) state_->memoryFaults.push_back(fault);
}

// Clears a timed replug so that it cannot undo this call. The wake-up makes the server drop the
// cable's connections now and not at its next event.
void CableEmulator::Unplug() {
    {
        std::lock_guard lock(state_->mutex);
        state_->plugged = false;
        state_->replugAt.reset();
    }
    state_->Wake();
}

void CableEmulator::Plug() {
    {
        std::lock_guard lock(state_->mutex);
        state_->plugged = true;
        state_->replugAt.reset();
    }
    state_->Wake();
}

bool CableEmulator::Plugged() const {
    std::lock_guard lock(state_->mutex);
    return state_->plugged;
}

// Includes requests that were met with silence or that unplugged the cable.
int CableEmulator::LiveRequests() const {
    std::lock_guard lock(state_->mutex);
    return state_->liveRequests;
}

std::vector<std::array<uint8_t, 4>> CableEmulator::Requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

std::vector<uint8_t> CableEmulator::MemoryArguments() const {
    std::lock_guard lock(state_->mutex);
    return state_->memoryArguments;
}

// Falls when the server thread handles the closing, which can be a little after the peer has
// closed its end.
int CableEmulator::OpenDevices() const {
    std::lock_guard lock(state_->mutex);
    return state_->openDevices;
}

} // namespace emulator
