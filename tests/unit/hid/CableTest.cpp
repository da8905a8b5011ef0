// The cable unit against the cable emulator: search, live reply, status, memory blocks.
#include "link/Hid_ctrl_001.h"
#include "tests/emulators/cable/EmulatedCable.h"
#include "tests/emulators/cable/FrameBuilder.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <numeric>

using emulator::Interface;

namespace {

// Each byte is 0x60 plus its index, so a byte found later tells which place in the reply it came
// from.
LiveReply Numbered() {
    LiveReply reply{};
    std::iota(reply.begin(), reply.end(), uint8_t{0x60});
    return reply;
}

emulator::Lcd LcdWithStatus(uint8_t status) {
    emulator::FrameReading reading;
    reading.main = {"1.234", 0, 0x6};
    reading.status = status;
    return emulator::BuildLcd(reading);
}

// An interface that is not the cable even when it carries the cable's own vendor and product
// numbers.
Interface Bystander(uint16_t vendor, uint16_t product) {
    Interface other;
    other.vendor = vendor;
    other.product = product;
    other.isCable = false;
    return other;
}

// Since 7 is odd, the values repeat only after 256 bytes. Neighbouring blocks therefore differ:
// byte 0 is 3 and byte 24 is 171, so a block read from the wrong place cannot pass for the right
// one.
std::vector<uint8_t> Image(std::size_t size) {
    std::vector<uint8_t> image(size);
    for (std::size_t i = 0; i < size; ++i) image[i] = static_cast<uint8_t>(i * 7 + 3);
    return image;
}

MemoryBlock BlockAt(const std::vector<uint8_t>& image, int block) {
    MemoryBlock expected{};
    std::copy_n(image.begin() + block * kMemoryBlockBytes, kMemoryBlockBytes, expected.begin());
    return expected;
}

// A device that hands out reports of the given sizes, each filled with its number.
class ReportsOfSizes : public hid::HidDevice {
public:
    explicit ReportsOfSizes(std::vector<std::size_t> sizes) : sizes_(std::move(sizes)) {}
    bool GetAttributes(hid::Attributes&) override { return false; }
    bool GetSerialNumber(hid::SerialBytes&) override { return false; }
    hid::Wait Write(std::span<const uint8_t>, int) override { return hid::Wait::Done; }
    // Fills with the report's number counted from 1, because next_ is raised before its value is
    // used. A size larger than the buffer is cut to it. Once the sizes run out, reads time out
    // with count 0, as with a device that has gone quiet.
    hid::Wait Read(std::span<uint8_t> buffer, int, std::size_t& count) override {
        count = 0;
        if (next_ >= sizes_.size()) return hid::Wait::TimedOut;
        count = std::min(sizes_[next_], buffer.size());
        std::fill_n(buffer.begin(), count, static_cast<uint8_t>(++next_));
        return hid::Wait::Done;
    }
    void Cancel() override {}

private:
    std::vector<std::size_t> sizes_;
    std::size_t next_ = 0;
};

} // namespace

TEST(CablePacking, LcdBytesComeFromTheirReplyBytes) {
    const LcdBytes lcd = PackLcdBytes(Numbered());
    // Places 0, 9 and 18 are missing because each of the three 9-byte reports starts with a byte
    // that is not data. Place 1 is left out as well.
    const int from[kLcdBytes] = {2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23};
    for (int i = 0; i < kLcdBytes; ++i) EXPECT_EQ(lcd[i], 0x60 + from[i]) << "L" << i;
}

TEST(CablePacking, StatusByteAsReported) {
    for (uint8_t alias : {0xFF, 0xF7, 0xF3, 0xF1, 0xF0, 0xE0, 0xC0, 0x80, 0x00})
        EXPECT_EQ(CableStatusOf(alias), 0x82);
    EXPECT_EQ(CableStatusOf(0x82), 0x82);
    EXPECT_EQ(CableStatusOf(0x52), 0x52);
    EXPECT_EQ(CableStatusOf(0x10), 0x10);
    EXPECT_EQ(CableStatusOf(0xF8), 0xF8);
}

TEST(CablePacking, BlockAndChecksumOfAMemoryReply) {
    MemoryReply reply{};
    // The first byte of each report is 0 and the rest are 0xFF, so the sum is right only if just
    // the data bytes are taken: 24 x 255 = 6120 = 0x17E8.
    for (int i = 0; i < kMemoryReplyBytes; ++i) reply[i] = i % kInputReportBytes == 0 ? 0x00 : 0xFF;
    const MemoryBlock block = BlockOfReply(reply);
    EXPECT_EQ(BlockChecksum(block), 0x17E8);
    // The sum is stored low byte first after the leading byte: E8 17 reads as 0x17E8. The 0x55
    // behind it has no part in it.
    EXPECT_EQ(ChecksumOfReport({0x00, 0xE8, 0x17, 0x55}), 0x17E8);
    reply[10] = 0x01; // report 1, data byte 1: block byte 8
    EXPECT_EQ(BlockOfReply(reply)[8], 0x01);
}

// Reports are whole or the read fails: a short one never shifts the bytes after it.
TEST(CableReports, AShortReportFailsTheRead) {
    const std::size_t r = kInputReportBytes;
    // The short report comes first, second or third in turn. A size of 8 is only one byte too few
    // and must fail as well.
    for (const std::vector<std::size_t>& sizes :
         {std::vector<std::size_t>{r, 5, r, r}, {3, r, r, r}, {r, r, 1}, {r, r, 8}}) {
        ReportsOfSizes live(sizes);
        LiveReply reply{};
        EXPECT_EQ(ReadLiveReply(live, reply, CableWaits{}), kCableFailed) << sizes[1];
        // A fresh device is needed here, since the live read has already used up some of the other
        // one's reports.
        ReportsOfSizes memory(sizes);
        MemoryReply block{};
        EXPECT_EQ(ReadCableReports(memory, block, kMemoryReplyBytes), kCableFailed);
    }
    ReportsOfSizes whole({r, r, r});
    LiveReply reply{};
    ASSERT_EQ(ReadLiveReply(whole, reply, CableWaits{}), kCableOk);
    // Place 9 is the first byte of the second report and place 26 the last byte of the third, so
    // both reports landed whole and in order.
    EXPECT_EQ(reply[9], 2);
    EXPECT_EQ(reply[26], 3);
}

// GoogleTest makes a new fixture object for each test, so queued replies and interfaces do not
// carry over from one test to the next.
class CableSearch : public ::testing::Test {
protected:
    EmulatedCable emulated;
};

TEST_F(CableSearch, SkipsAndClosesOtherInterfaces) {
    // Has the right vendor and product numbers but fails the attribute query, so the search has to
    // pass it over and go on to the real cable.
    Interface noAttributes = Bystander(kCableVendorId, kCableProductId);
    noAttributes.attributesOk = false;
    Interface cable;
    cable.version = 0x1A05;
    emulated.cable.SetInterfaces({Bystander(0x0820, 0x0002), noAttributes, Bystander(0x1234, 0x0001), cable});
    CableDevice handle = OpenMeterCable();
    ASSERT_TRUE(handle);
    hid::Attributes attributes;
    ASSERT_TRUE(handle->GetAttributes(attributes));
    EXPECT_EQ(attributes.VersionNumber, 0x1A05);
    // Only the returned handle may stay open. The check waits for the count to reach 1 instead of
    // reading it once.
    EXPECT_TRUE(WaitUntil([&] { return emulated.cable.OpenDevices() == 1; })) << "the others stay open";
}

TEST_F(CableSearch, TriesTheIndexes0To19) {
    // Nineteen others put the cable at index 19, the last one tried. One more in front moves it to
    // 20, where the search no longer finds it.
    std::vector<Interface> interfaces(19, Bystander(0x0820, 0x0002));
    interfaces.push_back(Interface{});
    emulated.cable.SetInterfaces(interfaces);
    EXPECT_TRUE(OpenMeterCable());
    interfaces.insert(interfaces.begin(), Bystander(0x0820, 0x0002));
    emulated.cable.SetInterfaces(interfaces);
    EXPECT_FALSE(OpenMeterCable());
}

TEST_F(CableSearch, NoCable) {
    emulated.cable.Unplug();
    EXPECT_FALSE(OpenMeterCable());
    EXPECT_FALSE(OpenHidInterface(0));
    EXPECT_FALSE(OpenHidInterface(-1));
    int32_t status = 0;
    EXPECT_EQ(ReadCableStatus(nullptr, status), kCableFailed);
    MemoryBlock block{};
    EXPECT_EQ(ReadFirstMemoryBlock(block), kCableFailed);
    EXPECT_EQ(ReadNextMemoryBlock(block), kCableFailed);
}

TEST_F(CableSearch, NoEmulatorListening) {
    hid::UseEmulator("/nonexistent/dmm-cable.sock");
    EXPECT_FALSE(OpenMeterCable());
}

class CableStatus : public CableSearch {
protected:
    // Opens a new handle for each call and lets it go on return. A failed open gives 1000 in place
    // of a result code of the cable unit, so it shows up as such in a failed expectation.
    int32_t Read(int32_t& status) {
        CableDevice handle = OpenMeterCable();
        if (!handle) return 1000;
        return ReadCableStatus(handle.get(), status);
    }
};

TEST_F(CableStatus, StatusOfAGoodReply) {
    const struct {
        uint8_t lcd;
        int32_t reported;
    } cases[] = {{0x52, 0x52}, {0x82, 0x82}, {0xF0, 0x82}, {0x00, 0x82}, {0x10, 0x10}};
    for (const auto& c : cases) {
        emulated.cable.QueueFrame(LcdWithStatus(c.lcd));
        // Starts at a value no case expects, so a status that was never written is noticed.
        int32_t status = -5;
        EXPECT_EQ(Read(status), kCableOk);
        EXPECT_EQ(status, c.reported) << int(c.lcd);
    }
    // One request for each of the five cases: a good reply is not asked for twice.
    EXPECT_EQ(emulated.cable.LiveRequests(), 5);
}

TEST_F(CableStatus, SilentAndPartialReplies) {
    SetCableWaits(EmulatedCable::Short());
    int32_t status = 0;
    emulated.cable.QueueSilence();
    EXPECT_EQ(Read(status), kCableNoReply);

    CableWaits waits = EmulatedCable::Short();
    // With a short first wait a slow start could end as kCableNoReply. The long one makes sure
    // that a report arrives, so that the gap after it is what gets tested.
    waits.liveFirstReport = 2000; // the first report comes; the third does not
    SetCableWaits(waits);
    for (int reports : {1, 2}) {
        emulated.cable.QueueReply(Numbered(), reports);
        EXPECT_EQ(Read(status), kCablePartialReply) << reports;
    }
}

TEST_F(CableStatus, UnpluggedMidRequestAndAbandoned) {
    emulator::LiveStep unplug;
    unplug.kind = emulator::LiveStep::Kind::Unplug;
    emulated.cable.Queue(unplug);
    int32_t status = 0;
    EXPECT_EQ(Read(status), kCableFailed);

    emulated.cable.Plug();
    CableDevice handle = OpenMeterCable();
    ASSERT_TRUE(handle);
    // The cancel is set before the read begins and must still end it: a pending cancel is not
    // lost.
    handle->Cancel();
    EXPECT_EQ(ReadCableStatus(handle.get(), status), kCableAbandoned);
}

class MemoryBlocks : public CableSearch {
protected:
    void SetUp() override {
        image = Image(3 * kMemoryBlockBytes);
        emulated.cable.SetMemory(image);
    }
    std::vector<uint8_t> image;
    MemoryBlock block{};
    using Args = std::vector<uint8_t>;
};

TEST_F(MemoryBlocks, FirstThenNextBlocks) {
    ASSERT_EQ(ReadFirstMemoryBlock(block), kCableOk);
    EXPECT_EQ(block, BlockAt(image, 0));
    ASSERT_EQ(ReadNextMemoryBlock(block), kCableOk);
    EXPECT_EQ(block, BlockAt(image, 1));
    ASSERT_EQ(ReadNextMemoryBlock(block), kCableOk);
    EXPECT_EQ(block, BlockAt(image, 2));
    // The first block is asked for with 0x88 and each following one with 0x89. These calls take no
    // handle, so they must open the cable and close it again themselves.
    EXPECT_EQ(emulated.cable.MemoryArguments(), (Args{0x88, 0x89, 0x89}));
    EXPECT_TRUE(WaitUntil([&] { return emulated.cable.OpenDevices() == 0; })) << "a handle stays open";
}

TEST_F(MemoryBlocks, BadChecksumIsAskedForAgain) {
    emulated.cable.QueueMemoryFault({4, true});
    ASSERT_EQ(ReadFirstMemoryBlock(block), kCableOk);
    EXPECT_EQ(block, BlockAt(image, 0));
    emulated.cable.QueueMemoryFault({4, true}, 2);
    ASSERT_EQ(ReadNextMemoryBlock(block), kCableOk);
    EXPECT_EQ(block, BlockAt(image, 1));
    // A repeat of the first block sends 0x88 again, but a repeat of a next block sends 0x8A. The
    // block that arrives is still block 1, so 0x8A asks for the same block again where 0x89 would
    // move on.
    EXPECT_EQ(emulated.cable.MemoryArguments(), (Args{0x88, 0x88, 0x89, 0x8A, 0x8A}));
}

// The first block gets three tries. A next block gets four: one 0x89 and then three 0x8A.
TEST_F(MemoryBlocks, TriesRunOut) {
    emulated.cable.QueueMemoryFault({4, true}, 3);
    EXPECT_EQ(ReadFirstMemoryBlock(block), kCableTimeout);
    EXPECT_EQ(emulated.cable.MemoryArguments(), (Args{0x88, 0x88, 0x88}));

    emulated.cable.QueueMemoryFault({4, true}, 4);
    EXPECT_EQ(ReadNextMemoryBlock(block), kCableTimeout);
    EXPECT_EQ(emulated.cable.MemoryArguments(), (Args{0x88, 0x88, 0x88, 0x89, 0x8A, 0x8A, 0x8A}));
}

TEST_F(MemoryBlocks, SilentAndPartialRepliesTimeOut) {
    SetCableWaits(EmulatedCable::Short());
    emulated.cable.QueueMemoryFault({0, false}, 2);
    EXPECT_EQ(ReadFirstMemoryBlock(block), kCableOk) << "the third try answers";
    EXPECT_EQ(emulated.cable.MemoryArguments().size(), 3u);

    CableWaits waits = EmulatedCable::Short();
    waits.memoryReport = 200;
    SetCableWaits(waits);
    // Four faults cover all the tries of a next block; with fewer, the last try would succeed.
    emulated.cable.QueueMemoryFault({3, false}, 4); // the checksum report never comes
    EXPECT_EQ(ReadNextMemoryBlock(block), kCableTimeout);
}

TEST_F(MemoryBlocks, BlocksPastTheImageAndAFullBlock) {
    emulated.cable.SetMemory(std::vector<uint8_t>(kMemoryBlockBytes, 0xFF));
    ASSERT_EQ(ReadFirstMemoryBlock(block), kCableOk);
    EXPECT_EQ(BlockChecksum(block), 0x17E8);
    // Past the end of the memory the meter side answers with zeros, which sum to 0 and so pass as
    // a good block. The reader gets no sign that the data is over.
    ASSERT_EQ(ReadNextMemoryBlock(block), kCableOk);
    EXPECT_EQ(block, MemoryBlock{});
}
