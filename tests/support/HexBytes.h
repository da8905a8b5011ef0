#pragma once
// Bytes written as hexadecimal pairs separated by blanks, as frames are written in the tests.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

inline std::vector<uint8_t> HexBytes(std::string_view text) {
    std::vector<uint8_t> bytes;
    std::istringstream in{std::string(text)};
    std::string pair;
    while (in >> pair) bytes.push_back(static_cast<uint8_t>(std::stoul(pair, nullptr, 16)));
    return bytes;
}
