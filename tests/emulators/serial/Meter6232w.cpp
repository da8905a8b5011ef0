// The 6232w meter on the line, at 3906 baud and 7 data bits. Each command byte is answered with two
// bytes whose second carries the command's bits 1 to 6 (the echo); the attention byte 0x5A and the
// same command byte twice make a transaction, after which the meter sends the command's data: a
// display frame (0x42), the model byte (0x46), six status bytes (0x4A), the first block of its
// logging memory (0x4E, block 0 each time) or the next one (0x52). The abort byte 0x7E ends a
// transaction.
#include "tests/emulators/serial/Frame6232w.h"
#include "tests/emulators/serial/FrameFields.h"

#include <deque>
#include <fstream>
#include <iterator>

namespace serialemu::pt6232w {
namespace {

// Plays the meter as a state machine over received bytes: OnByte echoes each byte, applies any
// waiting echo fault, moves the transaction on, and calls SendData when a command is confirmed.
// OwnDirective takes the script lines particular to this meter and stores their effect in fields
// (model, status, faults, header, records) which SendData reads later. The display command alone
// goes back to the script's step sequence through AnswerRequest. Logging memory is kept as header
// and records until a block is first asked for, then cached as one image.
constexpr uint8_t kDisplay = 0x42;
constexpr uint8_t kModel = 0x46;
constexpr uint8_t kStatus = 0x4A;
constexpr uint8_t kFirstBlock = 0x4E;
constexpr uint8_t kNextBlock = 0x52;
constexpr uint8_t kAttention = 0x5A;
constexpr uint8_t kAbort = 0x7E;
constexpr std::size_t kStatusBytes = 6;
constexpr std::size_t kLoggingStatusByte = 4;
constexpr int kDefaultModel = 324;

// The echo: bits 1 to 6 of the command in bits 0 to 5; the first answer byte carries the same.
uint8_t Echo(uint8_t command) {
    // The shift binds tighter than the mask, so 0x42 gives 0x21 and 0x5A gives 0x2D.
    return static_cast<uint8_t>(command >> 1 & 0x3F);
}

class Meter6232w final : public Meter {
public:
    Meter6232w() : Meter({3906, 7, serial::Parity::None, serial::StopBits::One}) {}

    // Only a half-finished transaction is forgotten; model, status, waiting faults, memory and
    // block position survive a reopened port.
    void OnOpen(Wire&) override { transaction_ = Transaction::Idle; }

    void OnByte(Wire& wire, uint8_t byte) override {
        if (wire.Now() < quietUntil_) return; // a pause: the meter hears nothing
        std::vector<uint8_t> answer{Echo(byte), Echo(byte)};
        // Taken after the quiet check, so a byte the meter ignores uses up no fault. A fault
        // alters the answer only: the transaction below still moves on as if the echo had been
        // right.
        if (const auto fault = TakeFault(echoFaults_, byte)) {
            if (fault->mode == EchoFault::Mode::None) answer.clear();
            if (fault->mode == EchoFault::Mode::One) answer.resize(1);
            // Flips the lowest bit of the echo, so 0x42 is answered with 0x21 0x20.
            if (fault->mode == EchoFault::Mode::Wrong) answer[1] ^= 0x01;
        }
        // Requested ahead of Send so that the pause comes before the echo.
        if (delayMs_ > 0) wire.Quiet(std::chrono::milliseconds(delayMs_));
        wire.Send(answer);
        // Abort and attention are tested first in every state, so neither can be taken as a
        // command, and a repeated attention byte just keeps waiting for one. 0x5A 0x42 0x42 sends
        // a display frame; 0x5A 0x42 0x46 falls back to Idle with echoes but no data.
        if (byte == kAbort) {
            transaction_ = Transaction::Idle;
        } else if (byte == kAttention) {
            transaction_ = Transaction::Attention;
        } else if (transaction_ == Transaction::Attention) {
            transaction_ = Transaction::Once;
            command_ = byte;
        } else if (transaction_ == Transaction::Once && byte == command_) {
            transaction_ = Transaction::Idle;
            SendData(wire, byte);
        } else {
            transaction_ = Transaction::Idle;
        }
    }

    // Ten readings of eight requests each make 80 display requests before the loop starts again.
    // The logger and record lines queue no step; they fill the memory as soon as they are loaded.
    const char* RoundScript() const override {
        return R"(
reading main=4.000 code=6 count=8                   # DC volt
reading main=230.1 code=5 count=8                   # AC volt
reading main=400.0 code=6 prefix=m count=8          # DC millivolt
reading main=4.700 code=0x80 prefix=k count=8       # kilo-ohm
reading main=" 0.L " code=0x80 prefix=M count=8     # ohm overload
reading main=10.00 code=8 prefix=n count=8          # nanofarad
reading main=50.00 code=0x400 count=8               # hertz
reading main=" 25C" count=8                         # degree C
reading main=1.500 code=0x202 count=8               # DC ampere
reading main=4.000 code=6 lowbat count=8            # low battery
logger function=3                                   # a logging memory of DC volts
record r0=0 r1=1 value=1234 count=20
loop
)";
    }

protected:
    std::vector<uint8_t> ReadingFrame(KeyValues& keys) override {
        Reading reading;
        reading.main = keys.Text("main").value_or(reading.main);
        reading.code = CodeKey(keys);
        if (keys.Flag("lowbat")) reading.code |= 0x80000000u;
        reading.prefix = PrefixKey(keys);
        return BuildFrame(reading);
    }
    std::size_t FrameBytes() const override { return kFrameBytes; }

    // False means the word is not a directive of this meter. A FrameError from the handlers is
    // turned into a ScriptError so that it names the script line.
    bool OwnDirective(const std::vector<std::string>& words, int line, const std::filesystem::path& directory) override {
        const std::string& name = words[0];
        try {
            if (name == "model")
                Model(words, line);
            else if (name == "status")
                Status(words, line);
            else if (name == "echo" || name == "cut")
                Fault(words, line);
            else if (name == "logger")
                Logger(words, line);
            else if (name == "record")
                Record(words, line);
            else if (name == "memory")
                Memory(words, line, directory);
            else
                return false;
        } catch (const FrameError& error) {
            throw ScriptError(line, error.what());
        }
        return true;
    }

private:
    // Attention waits for a command byte; Once holds it in command_ and waits for its repeat.
    enum class Transaction { Idle, Attention, Once };
    struct EchoFault {
        enum class Mode { One, None, Wrong };
        Mode mode;
        std::optional<uint8_t> at;
    };
    struct CutFault {
        std::size_t bytes;
        std::optional<uint8_t> at;
    };

    // The first fault waiting for this byte (one without a byte takes any).
    template <class Fault>
    static std::optional<Fault> TakeFault(std::deque<Fault>& faults, uint8_t byte) {
        // Faults bound to another byte are passed over and stay queued. With one for 0x46 ahead of
        // one for any byte, 0x42 takes the second and leaves the first.
        for (auto fault = faults.begin(); fault != faults.end(); ++fault)
            if (!fault->at || *fault->at == byte) {
                // Copied before the erase, which invalidates the iterator.
                const Fault taken = *fault;
                faults.erase(fault);
                return taken;
            }
        return std::nullopt;
    }

    void SendData(Wire& wire, uint8_t command) {
        std::vector<uint8_t> data;
        switch (command) {
        case kDisplay:
            // Returns before the cut below, so a display frame never uses up a cut fault.
            AnswerRequest(wire); // the script's next reading, or its fault
            return;
        case kModel:
            data = {model_};
            break;
        case kStatus:
            data = status_;
            break;
        case kFirstBlock:
        case kNextBlock:
            // The position outlives transactions and a new logger line; 0x52 before any 0x4E sends
            // block 1.
            block_ = command == kFirstBlock ? 0 : block_ + 1;
            data = Block(block_);
            break;
        default:
            return;
        }
        // The smaller size wins, so a cut can shorten data but not pad it: cut 3 leaves three
        // status bytes, cut 100 leaves all six.
        if (const auto cut = TakeFault(cutFaults_, command)) data.resize(std::min(data.size(), cut->bytes));
        wire.Send(data);
    }

    // Always returns a full block; whatever lies beyond the end of the image reads as zero, so
    // 0x52 can be repeated without limit.
    std::vector<uint8_t> Block(std::size_t block) {
        if (!image_) image_ = BuildImage(header_, records_);
        std::vector<uint8_t> bytes(kBlockBytes, 0);
        for (std::size_t i = 0; i < kBlockBytes; ++i) {
            const std::size_t at = block * kBlockBytes + i;
            if (at < image_->size()) bytes[i] = (*image_)[at];
        }
        return bytes;
    }

    static std::optional<uint8_t> AtKey(KeyValues& keys) {
        if (const auto at = keys.Number("at", 0, 0x7F)) return static_cast<uint8_t>(*at);
        return std::nullopt;
    }

    void Model(const std::vector<std::string>& words, int line) {
        if (words.size() != 2) throw ScriptError(line, "model NUMBER or model raw=HEX");
        if (words[1].rfind("raw=", 0) == 0)
            model_ = static_cast<uint8_t>(emulator::Number(words[1].substr(4), line, 0, 0x7F));
        else
            model_ = ModelByte(static_cast<int>(emulator::Number(words[1], line, 0, 999)));
    }

    void Status(const std::vector<std::string>& words, int line) {
        if (words.size() != 2) throw ScriptError(line, "status logging, idle or HEX of six bytes");
        // Starts from all zeros, which is what idle means; logging then sets byte 4 to 0x04.
        status_.assign(kStatusBytes, 0);
        if (words[1] == "logging")
            status_[kLoggingStatusByte] = 1 << 2;
        else if (words[1] != "idle")
            status_ = emulator::HexBytes(words[1], kStatusBytes, line);
    }

    void Fault(const std::vector<std::string>& words, int line) {
        if (words.size() < 2) throw ScriptError(line, "wrong arguments to " + words[0]);
        KeyValues keys(words, line, 2);
        const auto at = AtKey(keys);
        const int count = static_cast<int>(keys.Number("count", 1, 1000000).value_or(1));
        keys.CheckAllTaken();
        // Each count becomes an entry of its own, used once. A transaction carries its command
        // byte twice, so echo one at=0x42 spoils only the first copy; count=2 covers both.
        for (int i = 0; i < count; ++i) {
            if (words[0] == "cut") {
                cutFaults_.push_back({static_cast<std::size_t>(emulator::Number(words[1], line, 0, kBlockBytes)), at});
                continue;
            }
            EchoFault fault{EchoFault::Mode::None, at};
            if (words[1] == "one")
                fault.mode = EchoFault::Mode::One;
            else if (words[1] == "wrong")
                fault.mode = EchoFault::Mode::Wrong;
            else if (words[1] != "none")
                throw ScriptError(line, "echo one, none or wrong: " + words[1]);
            echoFaults_.push_back(fault);
        }
    }

    void Logger(const std::vector<std::string>& words, int line) {
        KeyValues keys(words, line);
        // A fresh header, so a page or end pointer from an earlier logger line does not carry
        // over.
        header_ = LoggerHeader{};
        header_.function = static_cast<int>(keys.Number("function", 0, 15).value_or(1));
        header_.alternate = keys.Flag("alt");
        header_.frequency = keys.Flag("freq");
        if (const auto page = keys.Number("page", 0, 15)) header_.page = static_cast<int>(*page);
        if (const auto end = keys.Number("end", 0, 0xFFFF)) header_.end = static_cast<int>(*end);
        keys.CheckAllTaken();
        records_.clear(); // a memory of its own: the records follow
        image_.reset();
    }

    void Record(const std::vector<std::string>& words, int line) {
        KeyValues keys(words, line);
        LoggerRecord record = MakeRecord(static_cast<int>(keys.Number("r0", 0, 15).value_or(0)),
                                         static_cast<int>(keys.Number("r1", 0, 15).value_or(0)),
                                         static_cast<int>(keys.Number("value", 0, 16383).value_or(0)),
                                         keys.Flag("neg"), keys.Flag("ol"));
        // r0 and r1 went through MakeRecord; from r2 on a key overwrites the nibble computed from
        // value, neg and ol.
        for (std::size_t k = 2; k < record.size(); ++k)
            if (const auto nibble = keys.Number("r" + std::to_string(k), 0, 15)) record[k] = static_cast<uint8_t>(*nibble);
        const int count = static_cast<int>(keys.Number("count", 1, 1000000).value_or(1));
        keys.CheckAllTaken();
        records_.insert(records_.end(), static_cast<std::size_t>(count), record);
        // Forces a rebuild that includes the new records; it also discards an image loaded by
        // memory.
        image_.reset();
    }

    void Memory(const std::vector<std::string>& words, int line, const std::filesystem::path& directory) {
        if (words.size() != 2) throw ScriptError(line, "memory FILE");
        std::ifstream file(directory / words[1], std::ios::binary);
        if (!file) throw ScriptError(line, "cannot read " + words[1]);
        // Takes the place of the built image while header and records stay stored, so a later
        // record line brings the built one back.
        image_ = std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
    }

    Transaction transaction_ = Transaction::Idle;
    uint8_t command_ = 0;
    uint8_t model_ = ModelByte(kDefaultModel);
    std::vector<uint8_t> status_ = std::vector<uint8_t>(kStatusBytes, 0);
    std::deque<EchoFault> echoFaults_;
    std::deque<CutFault> cutFaults_;
    LoggerHeader header_;
    std::vector<LoggerRecord> records_;
    std::optional<std::vector<uint8_t>> image_; // built when first read, or given whole
    std::size_t block_ = 0;
};

} // namespace

std::unique_ptr<Meter> MakeMeter() {
    return std::make_unique<Meter6232w>();
}

} // namespace serialemu::pt6232w
