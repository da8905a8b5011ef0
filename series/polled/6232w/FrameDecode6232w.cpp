#include "series/polled/6232w/FrameDecode6232w.h"

#include <algorithm>

namespace series::pt6232w {

namespace {

constexpr int kNibbleShift = 2;
constexpr uint8_t kNibbleMask = 0x0F;

uint8_t NibbleOf(uint8_t byte) {
    return (byte >> kNibbleShift) & kNibbleMask;
}

// Digits from the left: the nibbles of the segment byte's high and low halves.
struct DigitNibbles {
    std::size_t High, Low;
};
constexpr DigitNibbles kDigits[] = {{10, 11}, {8, 9}, {6, 7}, {4, 5}};
constexpr std::size_t kDigitCount = std::size(kDigits);
constexpr std::size_t kDegreeDigit = 3;

constexpr uint8_t kPointBit = 0x80;
constexpr uint8_t kSegmentMask = 0x7F;

struct NibbleBit {
    std::size_t Nibble;
    int Bit;
};

// The points after digits 1, 2 and 3 make the selector 4, 2 and 1.
constexpr NibbleBit kPointAfter1{10, 3}, kPointAfter2{8, 3}, kPointAfter3{6, 3};
constexpr NibbleBit kMinus{13, 1};

// The prefix bits: nibble 0 above nibble 3, bits 0 of nibble 3 and 0, 1 of nibble 0 masked away.
constexpr std::size_t kPrefixHighNibble = 0, kPrefixLowNibble = 3;
constexpr uint8_t kPrefixMask = 0xCE;
struct PrefixExponent {
    uint8_t Bits;
    int Exponent;
};
constexpr PrefixExponent kPrefixExponents[] = {{0x02, -9}, {0x04, -6}, {0x08, -3}, {0x40, 3}, {0x80, 6}};

// The point's place: no point is four digits before it.
struct PointExponent {
    int Selector;
    int Exponent;
};
constexpr PointExponent kPointExponents[] = {{0, 3}, {1, 2}, {2, 1}, {4, 0}};
constexpr int kMixedPointExponent = 0;

struct CodeBit {
    NibbleBit Source;
    FunctionCode Code;
};
constexpr CodeBit kCodeBits[] = {
    {{13, 0}, fc::kAc},           {{12, 3}, fc::kDc},      {{2, 3}, fc::kVolt},
    {{2, 2}, fc::kFarad},         {{13, 2}, fc::kVoltSecondMode},
    {{0, 1}, fc::kOhm},           {{2, 1}, fc::kOhmVariant}, {{1, 3}, fc::kAmpere},
    {{0, 0}, fc::kHertz},         {{1, 2}, fc::kPercent},  {{14, 0}, fc::kLowBattery},
};
// The degree letters are read from the last digit's whole segment byte, its point bit included.
constexpr uint8_t kDegreeCSegments = 0x0F;
constexpr uint8_t kDegreeFSegments = 0x27;

// Overload texts follow the point selector: ".OL", "O.L", "OL.", otherwise "OL".
struct OverloadText {
    int Selector;
    const char* Text;
};
constexpr OverloadText kOverloadTexts[] = {{4, ".OL"}, {2, "O.L"}, {1, "OL."}};
constexpr const char* kPlainOverload = "OL";
constexpr char kOverloadDigit = 'L';
constexpr std::size_t kOverloadPosition = 2;

constexpr const char* kBlankValue = " .   ";
constexpr const char* kBlankDisplay = "    ";

// Degree readings are read at a fixed exponent; farads are counted in microfarads.
constexpr const char* kDegreeExponent = "2";
constexpr FunctionCode kDegreeC = 32, kDegreeF = 64, kFarad = 8;
constexpr int kFaradToMicro = 6;

struct Segment {
    uint8_t Code;
    char Char;
};
constexpr Segment kSegments[] = {
    {0x00, ' '}, {0x04, 'i'}, {0x0E, 'L'}, {0x0F, 'C'}, {0x20, '-'}, {0x26, 'r'}, {0x27, 'F'},
    {0x2E, 't'}, {0x2F, 'E'}, {0x37, 'P'}, {0x3D, '2'}, {0x50, '1'}, {0x51, '7'}, {0x7C, 'd'},
    {0x5F, '0'}, {0x64, 'n'}, {0x6B, '5'}, {0x6E, 'b'}, {0x6F, '6'}, {0x72, '4'}, {0x7E, 'U'},
    {0x73, 'g'}, {0x76, 'H'}, {0x77, 'A'}, {0x78, 'y'}, {0x79, '3'}, {0x7B, '9'}, {0x7F, '8'},
};
constexpr char kUnknownSegment = '?';

struct ModelCode {
    uint8_t Code;
    int32_t Model;
};
constexpr ModelCode kModels[] = {{1, 324}, {3, 320}, {4, 620}, {12, 620}, {5, 623}, {13, 623},
                                 {6, 626}, {14, 626}, {7, 629}, {15, 629}, {9, 327}};
constexpr int32_t kNoModel = 0;
constexpr int32_t kModelsWithoutLogger[] = {620, 623, 626, 629};

class Nibbles {
public:
    explicit Nibbles(std::span<const uint8_t, kFrameBytes> frame) {
        std::transform(frame.begin(), frame.end(), n_.begin(), NibbleOf);
    }
    uint8_t operator[](std::size_t i) const { return n_[i]; }
    bool Bit(NibbleBit b) const { return ((n_[b.Nibble] >> b.Bit) & 1) != 0; }
    uint8_t Segments(const DigitNibbles& d) const { return static_cast<uint8_t>(n_[d.High] << 4 | n_[d.Low]); }

private:
    std::array<uint8_t, kFrameBytes> n_{};
};

template <typename Row, typename Key>
const Row* Find(std::span<const Row> rows, Key key, Key Row::*field) {
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.*field == key; });
    return it == rows.end() ? nullptr : &*it;
}

} // namespace

char SegmentToChar(uint8_t segment) {
    const Segment* row = Find<Segment, uint8_t>(kSegments, segment & kSegmentMask, &Segment::Code);
    return row ? row->Char : kUnknownSegment;
}

FrameReading DecodeDisplayFrame(std::span<const uint8_t, kFrameBytes> frame) {
    const Nibbles n(frame);
    std::array<uint8_t, kDigitCount> segments{};
    std::string chars;
    for (std::size_t d = 0; d < kDigitCount; ++d) {
        segments[d] = n.Segments(kDigits[d]);
        chars += SegmentToChar(segments[d]);
    }
    const int selector = 4 * n.Bit(kPointAfter1) + 2 * n.Bit(kPointAfter2) + n.Bit(kPointAfter3);

    FrameReading reading;
    if (chars[kOverloadPosition] == kOverloadDigit) {
        const OverloadText* row = Find<OverloadText, int>(kOverloadTexts, selector, &OverloadText::Selector);
        reading.ValueText = row ? row->Text : kPlainOverload;
    } else {
        reading.ValueText = chars.substr(0, 1) + "." + chars.substr(1);
        if (reading.ValueText == kBlankValue) reading.ValueText = kBlankDisplay;
    }
    if (n.Bit(kMinus)) reading.ValueText.insert(0, "-");

    const PointExponent* point = Find<PointExponent, int>(kPointExponents, selector, &PointExponent::Selector);
    const int pointExponent = point ? point->Exponent : kMixedPointExponent;
    const uint8_t prefixBits = (n[kPrefixHighNibble] << 4 | n[kPrefixLowNibble]) & kPrefixMask;
    const PrefixExponent* prefix =
        Find<PrefixExponent, uint8_t>(kPrefixExponents, prefixBits, &PrefixExponent::Bits);
    const int exponent = pointExponent + (prefix ? prefix->Exponent : 0);

    for (const CodeBit& bit : kCodeBits)
        if (n.Bit(bit.Source)) reading.RawCode |= bit.Code;
    if (segments[kDegreeDigit] == kDegreeCSegments) reading.RawCode |= fc::kDegreeC;
    if (segments[kDegreeDigit] == kDegreeFSegments) reading.RawCode |= fc::kDegreeF;

    const FunctionCode code = fc::WithoutLowBattery(reading.RawCode);
    if (code == kDegreeC || code == kDegreeF)
        reading.ExponentText = kDegreeExponent;
    else if (code == kFarad)
        reading.ExponentText = std::to_string(exponent + kFaradToMicro);
    else
        reading.ExponentText = std::to_string(exponent);
    return reading;
}

int32_t ModelOfReply(uint8_t reply) {
    const ModelCode* row = Find<ModelCode, uint8_t>(kModels, NibbleOf(reply), &ModelCode::Code);
    return row ? row->Model : kNoModel;
}

bool HasDataLogger(int32_t model) {
    return std::find(std::begin(kModelsWithoutLogger), std::end(kModelsWithoutLogger), model) ==
           std::end(kModelsWithoutLogger);
}

StatusNibbles StatusOfReply(std::span<const uint8_t, kStatusBytes> reply) {
    StatusNibbles status{};
    for (std::size_t k = 0; k < kStatusNibbles; ++k) status[k] = NibbleOf(reply[k]);
    return status;
}

} // namespace series::pt6232w
