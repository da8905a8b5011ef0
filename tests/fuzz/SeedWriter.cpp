// Writes the fuzzers' seed inputs into tests/fixtures/fuzz/<fuzzer>/, made with the same builders
// the unit tests use: one well-formed input of each shape the readers know.
//   fuzz_seed_writer DIR
#include "import/SessionFile.h"
#include "records/FixedText.h"
#include "records/Records.h"
#include "records/SampleNode.h"
#include "tests/emulators/cable/FrameBuilder.h"
#include "tests/unit/import/ImageFixture.h"
#include "tests/unit/import/SessionSamples.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

fs::path Root;

// Replaces a seed of the same name, so running the program again does not append to it. Binary
// mode keeps \r and \n as they are.
void Write(const std::string& fuzzer, const std::string& name, const Bytes& bytes) {
    const fs::path dir = Root / fuzzer;
    fs::create_directories(dir);
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open skips the write and stays failed, so this one check covers both
    // steps.
    if (!out) throw std::runtime_error("cannot write " + (dir / name).string());
}

template <typename Array> void Append(Bytes& out, const Array& bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// The position in this table becomes the seed's number: the first row gives reply1, reply1-live
// and reply1-status. A row put in the middle renames the seeds after it.
const emulator::FrameReading kReadings[] = {
    {{"1.234", -3, 6}, {"60.00", 0, 1024}, false},
    {{"-12.34", 0, 5}, {}, false},
    {{"0.L  ", 3, 128}, {}, true},
    {{"25.0C", 0, 0x8000}, {"77.0F", 0, 0x4000}, false},
    {{"-12.30", -3, 0x2000}, {}, false},
    {{"5.000", -9, 0x1000}, {"1.000", 6, 0x400}, false},
};

void LiveSeeds() {
    int n = 0;
    for (const auto& reading : kReadings) {
        const auto reply = emulator::BuildReply(emulator::BuildLcd(reading));
        const std::string name = "reply" + std::to_string(++n);
        Write("lcd_frame", name, Bytes(reply.begin(), reply.end()));
        // The cable target reads "choice, then length and report bytes" runs.
        for (uint8_t choice : {0, 1}) {
            // The cable target takes this byte modulo 3: 0 picks the live reply and 1 the status
            // exchange, here over the same reports.
            Bytes script{choice};
            for (int report = 0; report < emulator::kLiveReports; ++report) {
                // The length must match the bytes that follow, or the scripted cable would take
                // report data for the next length.
                script.push_back(emulator::kReportBytes);
                script.insert(script.end(), reply.begin() + report * emulator::kReportBytes,
                              reply.begin() + (report + 1) * emulator::kReportBytes);
            }
            Write("cable_reply", name + (choice == 0 ? "-live" : "-status"), script);
        }
    }
    // A memory block: three reports of data and the checksum report.
    Bytes block{2};
    unsigned sum = 0;
    for (int report = 0; report < 3; ++report) {
        // A report here is a 0 and eight data bytes, hence the length of 9. The data runs from 1
        // to 8, 9 to 16 and 17 to 24.
        block.push_back(9);
        block.push_back(0);
        for (int i = 0; i < 8; ++i) {
            const auto byte = static_cast<uint8_t>(report * 8 + i + 1);
            block.push_back(byte);
            sum += byte;
        }
    }
    // The data bytes 1 to 24 add up to 300, or 0x012C, so 0x2C goes out first and 0x01 after it.
    // Lengths and leading zeros are not in the sum; the six zeros fill the report to nine bytes.
    block.insert(block.end(), {9, 0, static_cast<uint8_t>(sum), static_cast<uint8_t>(sum >> 8), 0, 0, 0, 0, 0, 0});
    Write("cable_reply", "memory-block", block);
}

void FunctionTextSeeds() {
    // code, exponent, field size, range type, sample flags, range, count, switch, mode, flags, range text
    struct Seed {
        uint32_t code;
        int32_t exponent;
        uint8_t room;
        int32_t rangeType;
        uint8_t func, mode, flags;
        const char* range;
    };
    const Seed seeds[] = {{6, -3, 8, 1, 2, 0, 0, "2"}, {0x80, 3, 8, 5, 4, 0, 0x80, "3"},
                          {0x2000, -3, 3, 9, 7, 1, 0, "1"}, {0x8020, 0, 16, 12, 6, 0, 0x10, "0"},
                          {0x80000080u, 6, 2, 17, 8, 0, 0x20, "4"}};
    int n = 0;
    for (const Seed& s : seeds) {
        // FuzzedDataProvider takes the integers from the end of the input, the first one last and
        // its most significant byte at the very end, and leaves the front for the range text.
        const std::pair<uint64_t, int> values[] = {
            {s.code, 4}, {static_cast<uint32_t>(s.exponent), 4}, {s.room, 1}, {static_cast<uint32_t>(s.rangeType), 4},
            {0x40, 1},   {2, 1},                                 {1234, 2},   {s.func, 1},
            {s.mode, 1}, {s.flags, 1}};
        // The ten values take 20 bytes and are listed in the order of the target's Consume calls,
        // so a call added or moved there needs the same change here. 0x40, 2 and 1234 are the
        // sample's flags, range and count, the same for all seeds.
        Bytes back;
        for (const auto& [value, size] : values)
            for (int i = 0; i < size; ++i) back.push_back(static_cast<uint8_t>(value >> (8 * i)));
        Bytes bytes(s.range, s.range + std::char_traits<char>::length(s.range));
        bytes.insert(bytes.end(), back.rbegin(), back.rend());
        Write("function_text", "codes" + std::to_string(++n), bytes);
    }
}

void DataFileSeeds() {
    const TSampleList session = fixture::SessionOf(3, true);
    // The .g53 and .TMP seeds hold the same nodes, but only the first has these four bytes in
    // front. Their 3 repeats the 3 passed to SessionOf, so the two change together.
    Bytes g53{3, 0, 0, 0}, tmp, g51, g52;
    for (int i = 0; i < session.Count(); ++i) {
        const SampleNodeBytes node = SerialiseSampleNode(session[i]);
        Append(g53, node);
        Append(tmp, node);
        Append(g51, SerialiseTRecord(session[i].Main));
        TARecord a;
        // Assigning through the base reference copies only the TRecord part of the sample; ModeStr
        // gets its text afterwards.
        static_cast<TRecord&>(a) = session[i].Main;
        SetFixedText(a.ModeStr, "DC");
        Append(g52, SerialiseTARecord(a));
    }
    // The target's file name, and so the format it reads, is fixed by DMM_FUZZ_FILE_NAME. That is
    // why the formats have separate seed directories.
    Write("data_g53", "three.g53", g53);
    Write("data_tmp", "three.TMP", tmp);
    Write("data_g51", "three.g51", g51);
    Write("data_g52", "three.g52", g52);
}

void SessionSeeds() {
    // Two sessions of different length go into one file, so the reader has to find where the
    // second begins.
    const TSampleList sessions[] = {fixture::SessionOf(2, true), fixture::SessionOf(3, false, 0x80)};
    Write("session_file", "two.slr", SerialiseSessionFile(sessions));
}

void ImageSeeds() {
    using fixture::Reading;
    fixture::Session volts;
    volts.main = {Reading(1234), Reading(5678, 1, true), Reading(0, 0, false, true)};
    fixture::Session withSub;
    withSub.func = 3;
    withSub.flags = 0x81;
    withSub.main = {Reading(100), Reading(200)};
    // Two sub readings go with the two main readings, while the volts session above sets no sub
    // readings at all.
    withSub.sub = {Reading(6000), Reading(6001)};
    withSub.extraBytes = 2;
    Write("memory_image", "two-sessions", fixture::Image({volts, withSub}));
    Write("memory_image", "empty", fixture::Image({}));
}

void SettingsSeeds() {
    // The string's length leaves out the terminating null, so the seed ends with the last \r\n.
    const std::string text = "iPort=2\r\nfHiLimit=100\r\nfLowLimit=0.5\r\n";
    Write("settings_file", "VUZEV.ini", Bytes(text.begin(), text.end()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    Root = argv[1];
    LiveSeeds();
    FunctionTextSeeds();
    DataFileSeeds();
    SessionSeeds();
    ImageSeeds();
    SettingsSeeds();
    return 0;
}
