/*
 * Function code and prefix become lit bits through the caller's layout tables, and finished
 * nibbles are tagged with their positions. The two key readers fetch code and prefix from a script
 * line, and a value that no table entry carries ends in FrameError.
 */
#include "tests/emulators/serial/FrameFields.h"

#include <cstdio>

namespace serialemu {

void FrameFields::LightCode(uint32_t code, const std::vector<CodeBit>& table) {
    uint32_t left = code;
    for (const auto& bit : table)
        if ((code & bit.code) != 0) {
            Light(bit.place);
            // Placed bits are struck off, so code 0x6 against a table with only 0x4 leaves 0x2 and
            // throws.
            left &= ~bit.code;
        }
    if (left != 0) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%X", left);
        throw FrameError(std::string("no annunciator carries the code bits ") + text);
    }
}

std::vector<uint8_t> PositionTagged(const std::vector<uint8_t>& nibbles) {
    std::vector<uint8_t> bytes;
    // Nibble 0xA at position 3 becomes 0x3A; from position 16 on the cast would drop the tag's
    // upper bits.
    for (std::size_t position = 0; position < nibbles.size(); ++position)
        bytes.push_back(static_cast<uint8_t>(position << 4 | (nibbles[position] & 0x0F)));
    return bytes;
}

void LightPrefix(FrameFields& frame, char prefix, const std::vector<PrefixPlace>& table) {
    if (prefix == ' ') return;
    for (const auto& entry : table)
        if (entry.prefix == prefix) {
            frame.Light(entry.place);
            return;
        }
    std::string known;
    for (const auto& entry : table) known += entry.prefix;
    throw FrameError(std::string("the prefix is one of ") + known + ": " + prefix);
}

char PrefixKey(KeyValues& keys) {
    const std::string prefix = keys.Text("prefix").value_or(" ");
    if (prefix.size() != 1) throw FrameError("a prefix is one letter: " + prefix);
    return prefix[0];
}

uint32_t CodeKey(KeyValues& keys) {
    return static_cast<uint32_t>(keys.Number("code", 0, 0xFFFFFFFFL).value_or(0));
}

} // namespace serialemu
