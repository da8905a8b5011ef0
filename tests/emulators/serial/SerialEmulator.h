#pragma once
// A serial meter played in software on a line that an unmodified program opens as its COM port:
// a pseudo-terminal (data bytes only: the streaming meters) or the Unix socket of the serial
// layer's socket backend (data, line settings, RTS and DTR: every meter). The meter runs on a
// thread of its own, in a test's process or in the dmm-serial-emulator program, and follows its
// script (SerialScript.h); every change of the line is logged with its time.
#include "tests/emulators/serial/Meter.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace serialemu {

enum class LineKind { PseudoTerminal, Socket };

struct LineEvent {
    enum class Kind {
        Open,     // a port opened the line
        Close,    // the port closed it, or went away
        Refused,  // a second open, or one while the line is hung up
        Settings, // the port's line settings changed
        Control,  // RTS or DTR moved
        Received, // bytes the port wrote
        HangUp,   // the emulator dropped the line
        Back,     // the line is back after a hang-up
    };
    Kind kind = Kind::Open;
    double ms = 0;                        // since the emulator started
    serial::LineSettings settings{};      // Open, Settings
    bool rts = false, dtr = false;        // Open, Control: the lines afterwards
    serial::Line line = serial::Line::Rts; // Control: the line that moved
    double heldMs = 0;                    // Control: how long it had stayed as it was
    std::vector<uint8_t> bytes;           // Received
    std::string path;                     // Back: the port entry to open now
    // Control: when the port moved the line by the machine's steady clock, where the line says.
    std::optional<std::chrono::steady_clock::time_point> sentAt;
};

// One line of the log, for example "   1234.5 ms  RTS up (after 750.2 ms)".
std::string Describe(const LineEvent& event);

class SerialEmulator {
public:
    // path: for a socket its path (a fresh one in the temporary directory when empty); for a
    // pseudo-terminal a symbolic link to make to its device, which stays the same across hang-ups
    // (none when empty).
    SerialEmulator(MeterKind meter, LineKind line, std::string path = {});
    ~SerialEmulator();
    SerialEmulator(const SerialEmulator&) = delete;
    SerialEmulator& operator=(const SerialEmulator&) = delete;

    // False when the line could not be made; Error() says why.
    bool Ready() const;
    std::string Error() const;
    // The device a program opens, and its entry for DMM_SERIAL_PORTS ("unix:" and the socket's
    // path for a socket).
    std::string DevicePath() const;
    std::string PortEntry() const;

    // Script lines add to what the meter plays (SerialScript.h); throws ScriptError at a bad line,
    // keeping the lines before it.
    void Load(std::istream& script, const std::filesystem::path& directory = {});
    void Load(const std::string& script);
    // The meter drops the rest of its sequence and plays this script from now on (a frame under way
    // goes out whole first).
    void Play(const std::string& script);
    void LoadBuiltInRound();
    // Drops the line now, as the script's hangup does.
    void HangUp(std::optional<int> backAfterMs = std::nullopt);

    bool PortOpen() const;
    std::vector<LineEvent> Log() const;
    void ClearLog();
    // Called on the emulator's thread for every event as it is logged; it must not call back.
    void SetListener(std::function<void(const LineEvent&)> listener);
    // Waits until the log holds an event that matches, at most timeoutMs; for tests.
    bool WaitFor(const std::function<bool(const LineEvent&)>& match, int timeoutMs) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace serialemu
