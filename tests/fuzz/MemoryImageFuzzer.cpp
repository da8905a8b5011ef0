// The meter's memory image as the import decodes it after reading it over the cable.
#include "import/MemoryImage.h"

#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> image(data, size);
    if (size >= memory_image::kBlockBytes) {
        const std::size_t buffer = ImageBufferSize(ImageTotalLength(image));
        if (buffer < memory_image::kBlockBytes || buffer % memory_image::kBlockBytes != 0) __builtin_trap();
    }
    const DecodedImage decoded = DecodeMemoryImage(image);
    // Only a chain that comes back keeps the sessions read before it.
    if (decoded.error != ImageError::None && decoded.error != ImageError::ChainLoops && !decoded.sessions.empty())
        __builtin_trap();
    if (decoded.sessions.size() > kMaxSessions) __builtin_trap();
    return 0;
}
