// The 71w meter on the line, at 2400 baud: a short RTS pulse brings one display frame when RTS
// falls; RTS raised for a second starts the max/min dump, which the program reads after it lowers
// RTS again.
#include "tests/emulators/serial/Frame71w.h"
#include "tests/emulators/serial/FrameFields.h"
#include "tests/emulators/serial/PulseMeter.h"

#include <deque>

namespace serialemu::pt71w {
namespace {

constexpr auto kDumpRaise = std::chrono::seconds(1);

// Script lines fill the state and the long raise reads it: dump sets header_, pair appends to
// pairs_, dumpfault queues in dumpFaults_, and OnLongRaise builds the bytes from all three. A
// reading goes through ReadingFrame instead and touches none of them.
class Meter71w final : public PulseMeter {
public:
    Meter71w() : PulseMeter({2400, 8, serial::Parity::None, serial::StopBits::One}, kDumpRaise) {}

    // With three bytes to each half, the two pair lines add 10 pairs on the first pass, or 60 data
    // bytes; with 19 bytes before them and a 3-byte sum that dump is 82 bytes long.
    const char* RoundScript() const override {
        return R"(
reading main=123.4 code=5 count=8              # AC volt
reading main=1.234 code=4 count=8              # volt without AC: DC
reading main=12.34 code=0x201 count=8          # AC ampere
reading main=4.700 code=0x80 k count=8         # kilo-ohm
reading main=" 0.L " code=0x80 count=8         # ohm overload
reading main=12.34 code=0x400 k count=8        # kilohertz
reading main=" 25C" count=8                    # degree C
reading main=123.4 code=0x80000005 count=8     # low battery
dump function=1                                # max/min pairs of AC volts
pair max=1234 min=1180 count=5
pair max=1301 min=990 count=5
loop
)";
    }

protected:
    // Takes one queued fault for each long raise, in script order; with an empty queue the default
    // kind None leaves the dump whole. A silent fault is used up as well, though nothing is sent.
    void OnLongRaise(Wire& wire) override {
        DumpFault fault;
        if (!dumpFaults_.empty()) {
            fault = dumpFaults_.front();
            dumpFaults_.pop_front();
        }
        if (fault.kind == DumpFault::Kind::Silent) return;
        auto dump = BuildDump(header_, pairs_, fault.kind == DumpFault::Kind::BadSum);
        // min keeps resize from padding: cut 100 on an 82-byte dump sends the 82 bytes, not 18
        // zeros more.
        if (fault.kind == DumpFault::Kind::Cut) dump.resize(std::min(dump.size(), fault.bytes));
        wire.Send(dump);
    }

    std::vector<uint8_t> ReadingFrame(KeyValues& keys) override {
        Reading reading;
        reading.main = keys.Text("main").value_or(reading.main);
        reading.code = CodeKey(keys);
        // lowbat sets the top bit of the code, so code=5 lowbat gives the same frame as
        // code=0x80000005.
        if (keys.Flag("lowbat")) reading.code |= 0x80000000u;
        reading.kilo = keys.Flag("k");
        return BuildFrame(reading);
    }
    std::size_t FrameBytes() const override { return kFrameBytes; }

    // False hands back a word that is not this meter's, with nothing changed. A FrameError carries
    // no script line, so it is turned into a ScriptError here, where the line is known.
    bool OwnDirective(const std::vector<std::string>& words, int line, const std::filesystem::path&) override {
        try {
            if (words[0] == "dump")
                Dump(words, line);
            else if (words[0] == "pair")
                AddPairs(words, line);
            else if (words[0] == "dumpfault")
                AddFault(words, line);
            else
                return false;
        } catch (const FrameError& error) {
            throw ScriptError(line, error.what());
        }
        return true;
    }

private:
    struct DumpFault {
        enum class Kind { None, BadSum, Cut, Silent };
        Kind kind = Kind::None;
        std::size_t bytes = 0;
    };

    void Dump(const std::vector<std::string>& words, int line) {
        KeyValues keys(words, line);
        // Starting from a fresh header keeps hz, dashes or a length of an earlier dump line from
        // carrying over.
        header_ = DumpHeader{};
        header_.function = static_cast<int>(keys.Number("function", 0, 255).value_or(1));
        header_.variant = static_cast<int>(keys.Number("variant", 0, 255).value_or(0));
        header_.hertz = keys.Flag("hz");
        header_.dashes = keys.Flag("dashes");
        if (const auto length = keys.Number("length", 0, 0xFFFF)) header_.length = static_cast<int>(*length);
        keys.CheckAllTaken();
    }

    void AddPairs(const std::vector<std::string>& words, int line) {
        KeyValues keys(words, line);
        Pair pair;
        // r serves both halves unless maxr or minr says otherwise: r=1 minr=2 gives the maximum
        // range 1 and the minimum range 2.
        const auto range = keys.Number("r", 0, 3);
        for (auto [half, name] : {std::pair{&pair.max, std::string("max")}, std::pair{&pair.min, std::string("min")}}) {
            half->count = static_cast<int>(keys.Number(name, 0, 99999).value_or(0));
            half->range = static_cast<int>(keys.Number(name + "r", 0, 3).value_or(range.value_or(0)));
            half->overload = keys.Flag(name + "ol");
            half->negative = keys.Flag(name + "neg");
        }
        if (const auto raw = keys.Text("raw")) {
            const auto bytes = emulator::HexBytes(*raw, 6, line);
            pair.max.raw = std::array<uint8_t, 3>{bytes[0], bytes[1], bytes[2]};
            pair.min.raw = std::array<uint8_t, 3>{bytes[3], bytes[4], bytes[5]};
        }
        const int count = static_cast<int>(keys.Number("count", 1, 1000000).value_or(1));
        keys.CheckAllTaken();
        BuildDump(header_, {pair}); // refuses a half out of range here, at its line
        // Reached only when the check passed, so each stored pair is one that BuildDump accepted
        // with the header of that moment; a dump line therefore belongs before its pairs.
        pairs_.insert(pairs_.end(), static_cast<std::size_t>(count), pair);
    }

    void AddFault(const std::vector<std::string>& words, int line) {
        DumpFault fault;
        // COUNT sits one word later after cut because BYTES comes first: in dumpfault cut 30 2 the
        // 30 is words[2] and the 2 is words[3].
        std::size_t countAt = 2;
        if (words.size() >= 2 && words[1] == "badsum") {
            fault.kind = DumpFault::Kind::BadSum;
        } else if (words.size() >= 2 && words[1] == "silent") {
            fault.kind = DumpFault::Kind::Silent;
        } else if (words.size() >= 3 && words[1] == "cut") {
            fault.kind = DumpFault::Kind::Cut;
            fault.bytes = static_cast<std::size_t>(emulator::Number(words[2], line, 0, 0x10000));
            countAt = 3;
        } else {
            throw ScriptError(line, "dumpfault badsum|silent|cut BYTES [COUNT]");
        }
        if (words.size() > countAt + 1) throw ScriptError(line, "wrong arguments to dumpfault");
        dumpFaults_.insert(dumpFaults_.end(), static_cast<std::size_t>(emulator::CountArgument(words, countAt, line)), fault);
    }

    DumpHeader header_;
    std::vector<Pair> pairs_;
    std::deque<DumpFault> dumpFaults_;
};

} // namespace

std::unique_ptr<Meter> MakeMeter() {
    return std::make_unique<Meter71w>();
}

} // namespace serialemu::pt71w
