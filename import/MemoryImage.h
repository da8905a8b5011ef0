#pragma once
// The meter's memory image, as read over the cable in 24-byte blocks:
//   bytes 1-3  total length of the image, 24-bit little-endian (byte 0 is not used)
//   bytes 4-5  session count, 16-bit little-endian
//   byte 6     the first session descriptor, found through the memory address (0xA0, 0x00, 0x80);
//              each descriptor holds the address of the next one.
// A descriptor: bytes 5-7 the next address (low, high, bank), 8 switch position, 9 mode, 10 flags,
// 11-13 the data length (24-bit), then the samples: 3 bytes a display (flag nibble and range index,
// then a 16-bit count), the sub display's 3 bytes after the main one's when flags bit 7 is set.
// The meter writes these images; the decoder trusts none of their addresses or lengths.
#include "import/ImportSessions.h"
#include "records/ElapsedTime.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace memory_image {
constexpr std::size_t kBlockBytes = 24;
constexpr std::size_t kLengthOffset = 1;
constexpr std::size_t kSessionCountOffset = 4;
constexpr std::size_t kHeaderBytes = 6;
constexpr std::size_t kDescriptorBytes = 14;
constexpr std::size_t kSampleBytesPerDisplay = 3;
} // namespace memory_image

// The total length L that block 0 announces.
uint32_t ImageTotalLength(std::span<const uint8_t> block0);
// The buffer the image needs: L rounded up to whole blocks, never less than one block.
std::size_t ImageBufferSize(uint32_t totalLength);

// One stored display reading, unpacked.
struct MemorySample {
    uint8_t Flags = 0; // the flag nibble: kOverload, kNegative
    uint8_t Range = 0;
    uint16_t Count = 0;
    static constexpr uint8_t kOverload = 0x4;
    static constexpr uint8_t kNegative = 0x8;
};

// The texts and value of one stored reading of a display with this code and range type.
TRecord MakeMemoryRecord(int32_t code, int32_t rangeType, const MemorySample& sample);

// Parts of MakeMemoryRecord, offered for what the window and tests need.
std::string MemoryValueText(int32_t code, const MemorySample& sample);
std::string MemoryDisplayText(int32_t code, const std::string& valueText, int32_t exponent);
float MemoryValue(int32_t code, const std::string& valueText, int32_t exponent);
std::string MemoryUnitText(int32_t code);

enum class ImageError {
    None,
    TooShort,          // the header does not fit the image
    BadAddress,        // a descriptor address below bank 0xA0 or before the image's first descriptor
    DescriptorOutside, // a descriptor runs past the end of the image
    DataOutside,       // a session's samples run past the end of the image
    ChainLoops,        // a descriptor address points back into a session already read
    OutOfMemory,
};

struct DecodeProgress {
    std::function<void(int count)> begin; // a pass over a session of count samples starts
    std::function<void()> unpacked;       // one sample unpacked (first pass)
    std::function<void()> made;           // one sample's records made (second pass)
};

struct DecodedImage {
    ImageError error = ImageError::None;
    int declaredSessions = 0; // the header's count; more than kMaxSessions keeps the first ones
    ImportSessions sessions;
};

// Decodes a whole image. On any error no session is given, but for a chain that points back into a
// session already read: the chain ends there and the sessions read before stay. Reads nothing
// beyond the announced total length, nor beyond the buffer.
DecodedImage DecodeMemoryImage(std::span<const uint8_t> image, const DecodeProgress& progress = {});
