/*
 * Fills a buffer sized from block 0's announced length by calling the given reader once for each
 * further block, telling the progress callbacks as it goes. The first result other than kCableOk
 * ends the loop and is handed back with an empty image.
 */
#include "import/MemoryRead.h"

#include "import/MemoryImage.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <thread>

std::string ReadBytesText(std::size_t received, uint32_t total) {
    return "Read Bytes : " + std::to_string(received) + " Of " + std::to_string(total);
}

MemoryRead ReadMemoryImage(const MemoryBlock& block0, const BlockReader& next,
                           const MemoryReadProgress& progress, int pauseMs) {
    MemoryRead read;
    const uint32_t total = ImageTotalLength(block0);
    try {
        read.image.resize(ImageBufferSize(total));
    } catch (const std::bad_alloc&) {
        read.outOfMemory = true;
        return read;
    }
    std::copy(block0.begin(), block0.end(), read.image.begin());
    std::size_t received = block0.size();
    if (progress.sized) progress.sized(read.image.size());
    // The buffer is whole blocks, so the last block fits exactly: a total of 1000 gives 42 blocks,
    // 1008 bytes, and 41 requests after block 0.
    while (received < read.image.size()) {
        MemoryBlock block{};
        read.result = next(block);
        if (read.result != kCableOk) {
            read.image = {};
            return read;
        }
        std::copy(block.begin(), block.end(), read.image.begin() + static_cast<std::ptrdiff_t>(received));
        received += block.size();
        if (progress.block) progress.block(received, total);
        if (pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    }
    return read;
}
