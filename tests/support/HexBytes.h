#pragma once
// Frames as the tests write them: hexadecimal pairs separated by blanks, and position-tagged
// frames (position << 4 | nibble) changed nibble by nibble.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline std::vector<uint8_t> HexBytes(std::string_view text) {
    std::vector<uint8_t> bytes;
    std::istringstream in{std::string(text)};
    std::string pair;
    while (in >> pair) bytes.push_back(static_cast<uint8_t>(std::stoul(pair, nullptr, 16)));
    return bytes;
}

// The frame with the byte at index p replaced by p << 4 | nibble for each {p, nibble}.
inline std::vector<uint8_t> WithNibbles(std::vector<uint8_t> frame,
                                        const std::vector<std::pair<int, int>>& nibbles) {
    for (const auto& [position, nibble] : nibbles)
        frame.at(static_cast<size_t>(position)) = static_cast<uint8_t>(position << 4 | nibble);
    return frame;
}
