#pragma once
// A display frame under construction as numbered fields of a few bits each: the 3-bit indices of
// the 94w/95w frame, the nibbles of the position-tagged and nibble frames, the bytes of the k90
// frame. The encoders light bits by where the frame layout puts them, from tables.
#include "tests/emulators/serial/Meter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace serialemu {

// One bit of a frame: field and bit number.
struct Place {
    int field;
    int bit;
};

// A function-code bit and the annunciator bit that carries it.
struct CodeBit {
    uint32_t code;
    Place place;
};

class FrameFields {
public:
    explicit FrameFields(std::size_t count) : fields_(count, 0) {}

    void Light(Place place) { fields_.at(static_cast<std::size_t>(place.field)) |= static_cast<uint8_t>(1u << place.bit); }
    void Put(int field, uint8_t bits) { fields_.at(static_cast<std::size_t>(field)) |= bits; }
    uint8_t operator[](std::size_t field) const { return fields_.at(field); }
    std::size_t size() const { return fields_.size(); }
    const std::vector<uint8_t>& Fields() const { return fields_; }

    // Lights the annunciator of every bit of code; throws FrameError for a bit that has none.
    void LightCode(uint32_t code, const std::vector<CodeBit>& table);

private:
    std::vector<uint8_t> fields_;
};

// Position-tagged bytes: nibble n as (n << 4) | nibble n, in order.
std::vector<uint8_t> PositionTagged(const std::vector<uint8_t>& nibbles);

// The one-letter prefix of a reading as its annunciator; ' ' is none, others throw FrameError.
struct PrefixPlace {
    char prefix;
    Place place;
};
void LightPrefix(FrameFields& frame, char prefix, const std::vector<PrefixPlace>& table);

// The prefix key of a reading line: one character, ' ' when absent.
char PrefixKey(KeyValues& keys);
// The code key of a reading line: the annunciators by function-code bit, 0 when absent.
uint32_t CodeKey(KeyValues& keys);

} // namespace serialemu
