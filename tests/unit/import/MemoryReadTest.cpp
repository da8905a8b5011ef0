// The memory image read block by block from the cable emulator.
#include "import/MemoryRead.h"
#include "import/MemoryImage.h"
#include "tests/emulators/cable/EmulatedCable.h"
#include "tests/unit/import/ImageFixture.h"

#include <gtest/gtest.h>

namespace {

// The factor 13 is odd, so the byte values repeat only after 256 bytes, and neighbouring 24-byte
// blocks differ. A block skipped, doubled or put in the wrong place therefore shows in the
// comparison with the image. The length goes in at offset 1 after the fill, because the fill would
// overwrite it.
std::vector<uint8_t> MemoryOfLength(uint32_t length) {
    std::vector<uint8_t> image(length);
    for (uint32_t i = 0; i < length; ++i) image[i] = static_cast<uint8_t>(i * 13 + 1);
    fixture::PutU24(image, 1, length);
    return image;
}

} // namespace

class MemoryReadOverCable : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the memory and the list of
    // arguments do not carry over from one test to the next.
    EmulatedCable emulated;
};

// A block holds 24 bytes: 1000 / 24 is 41.67, so 42 blocks are needed, and 42 x 24 = 1008. Block
// zero is read before ReadMemoryImage starts, which leaves 41 progress steps.
TEST_F(MemoryReadOverCable, ThousandBytesIn42Blocks) {
    const auto memory = MemoryOfLength(1000);
    emulated.cable.SetMemory(memory);
    MemoryBlock block0{};
    ASSERT_EQ(ReadFirstMemoryBlock(block0), kCableOk);
    std::size_t sized = 0;
    std::vector<std::pair<std::size_t, uint32_t>> steps;
    const MemoryRead read =
        ReadMemoryImage(block0, ReadNextMemoryBlock,
                        {[&](std::size_t size) { sized = size; },
                         [&](std::size_t got, uint32_t total) { steps.emplace_back(got, total); }},
                        0);
    ASSERT_EQ(read.result, kCableOk);
    // The image is sized in whole blocks, so it is 8 bytes longer than the memory. The comparison
    // further down stops at the memory's own 1000 bytes.
    EXPECT_EQ(sized, 1008u);
    ASSERT_EQ(steps.size(), 41u);
    EXPECT_EQ(steps.back(), std::make_pair(std::size_t{1008}, uint32_t{1000}));
    EXPECT_EQ(ReadBytesText(steps.back().first, steps.back().second), "Read Bytes : 1008 Of 1000");
    ASSERT_EQ(read.image.size(), 1008u);
    EXPECT_TRUE(std::equal(memory.begin(), memory.end(), read.image.begin()));
    const auto arguments = emulated.cable.MemoryArguments();
    ASSERT_EQ(arguments.size(), 42u);
    EXPECT_EQ(arguments.front(), kFirstBlockArgument);
    EXPECT_EQ(arguments.back(), kNextBlockArgument);
}

// 24 bytes fill block zero exactly, so asking for another block would be one too many. The empty
// braces also show that the read works without callbacks.
TEST_F(MemoryReadOverCable, ShortMemoryIsBlockZeroOnly) {
    emulated.cable.SetMemory(MemoryOfLength(24));
    MemoryBlock block0{};
    ASSERT_EQ(ReadFirstMemoryBlock(block0), kCableOk);
    int blocks = 0;
    const MemoryRead read = ReadMemoryImage(
        block0,
        [&](MemoryBlock& b) {
            ++blocks;
            return ReadNextMemoryBlock(b);
        },
        {}, 0);
    EXPECT_EQ(read.result, kCableOk);
    EXPECT_EQ(blocks, 0);
    EXPECT_EQ(read.image.size(), 24u);
}

TEST_F(MemoryReadOverCable, BadChecksumIsAskedAgain) {
    const auto memory = MemoryOfLength(72);
    emulated.cable.SetMemory(memory);
    MemoryBlock block0{};
    ASSERT_EQ(ReadFirstMemoryBlock(block0), kCableOk);
    // Queued after block zero is in, so it strikes the first of the two blocks still to come (72 =
    // 3 x 24). Four requests then deliver three blocks, the third request being the repeat.
    emulated.cable.QueueMemoryFault({4, true});
    const MemoryRead read = ReadMemoryImage(block0, ReadNextMemoryBlock, {}, 0);
    ASSERT_EQ(read.result, kCableOk);
    EXPECT_TRUE(std::equal(memory.begin(), memory.end(), read.image.begin()));
    const std::vector<uint8_t> expected = {kFirstBlockArgument, kNextBlockArgument, kRepeatBlockArgument,
                                           kNextBlockArgument};
    EXPECT_EQ(emulated.cable.MemoryArguments(), expected);
}

TEST_F(MemoryReadOverCable, UnpluggedCableEndsTheReadAndReleasesTheImage) {
    emulated.cable.SetMemory(MemoryOfLength(200));
    MemoryBlock block0{};
    ASSERT_EQ(ReadFirstMemoryBlock(block0), kCableOk);
    int blocks = 0;
    const MemoryRead read = ReadMemoryImage(
        block0,
        [&](MemoryBlock& b) {
            // Two further blocks have arrived by then, 72 of the 200 bytes with block zero. The
            // image must still come back empty, not partly filled.
            if (++blocks == 3) emulated.cable.Unplug();
            return ReadNextMemoryBlock(b);
        },
        {}, 0);
    EXPECT_EQ(read.result, kCableFailed);
    EXPECT_TRUE(read.image.empty());
}
