#pragma once
// Reading the meter's memory image over the cable: after block 0 has told the total length, the
// further blocks follow one request each, with a short pause after every block.
#include "link/Hid_ctrl_001.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct MemoryReadProgress {
    std::function<void(std::size_t bufferSize)> sized;               // the buffer is made
    std::function<void(std::size_t received, uint32_t total)> block; // a further block is in
};

struct MemoryRead {
    int32_t result = kCableOk; // the failing block routine's result
    bool outOfMemory = false;  // the image buffer could not be made
    std::vector<uint8_t> image;
};

// The progress window's detail line after a block: "Read Bytes : 1008 Of 1000".
std::string ReadBytesText(std::size_t received, uint32_t total);

using BlockReader = std::function<int32_t(MemoryBlock&)>;

// Reads the blocks after block0 until the buffer (the total length in whole blocks) is full. On a
// failure the image is released.
MemoryRead ReadMemoryImage(const MemoryBlock& block0, const BlockReader& next,
                           const MemoryReadProgress& progress = {}, int pauseMs = 1);
