/*
 * Turns the raw memory image of a meter into sessions of display records. DecodeMemoryImage works
 * in two passes: it first follows the chain of session descriptors, checking each address and
 * length before reading, and unpacks the raw samples; then it decodes each session's switch
 * position and builds the records. MakeMemoryRecord forms the value text first and derives the
 * display text and the number from it and the range exponent. Most errors return no sessions, but
 * a chain that loops keeps those read before it.
 */
#include "import/MemoryImage.h"

#include "import/Unit_decodefunc.h"
#include "link/FunctionCode.h"
#include "link/Getunitfuncstr.h"
#include "records/FixedText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <new>
#include <optional>
#include <utility>

namespace {

using namespace memory_image;

// The memory address (bank, high, low) of the image's first byte after the header.
constexpr uint8_t kFirstBank = 0xA0;
constexpr uint8_t kFirstHigh = 0x00;
constexpr uint8_t kFirstLow = 0x80;
// The first address, A0 00 80, thus maps to offset 0x80 - 0x7A = 6.
constexpr int64_t kAddressBias = 0x7A;
constexpr int64_t kBankSpan = 65536; // two bank numbers per 64 KiB

// Descriptor fields.
constexpr std::size_t kNextLow = 5, kNextHigh = 6, kNextBank = 7;
// The data length takes three bytes from its offset on, low byte first.
constexpr std::size_t kFunc = 8, kMode = 9, kFlags = 10, kDataLength = 11;

constexpr uint8_t kRangeMask = 0x0F;
constexpr int kFlagShift = 4;

// Low byte first: 10 02 00 in hex is 528. The caller makes sure that at + 2 lies inside the span.
uint32_t U24(std::span<const uint8_t> bytes, std::size_t at) {
    return bytes[at] | (uint32_t{bytes[at + 1]} << 8) | (uint32_t{bytes[at + 2]} << 16);
}

// The image offset of a memory address; none for an address before the image's descriptors.
std::optional<std::size_t> OffsetOf(uint8_t bank, uint8_t high, uint8_t low) {
    if (bank < kFirstBank) return std::nullopt;
    // The integer division puts banks A0 and A1 on the same 64 KiB: A2 00 80 gives 65536 + 128 -
    // 122 = 65542. The sum is signed because a low address can fall below zero.
    const int64_t offset = (bank - kFirstBank) / 2 * kBankSpan + high * 256 + low - kAddressBias;
    if (offset < static_cast<int64_t>(kHeaderBytes)) return std::nullopt;
    return static_cast<std::size_t>(offset);
}

// The first byte holds the flags in its upper half and the range in its lower, then comes the
// count, low byte first. The hex bytes 23 D2 04 give flags 2, range 3 and count 1234.
MemorySample Unpack(std::span<const uint8_t> bytes) {
    MemorySample s;
    s.Flags = static_cast<uint8_t>(bytes[0] >> kFlagShift);
    s.Range = bytes[0] & kRangeMask;
    s.Count = static_cast<uint16_t>(bytes[1] | (bytes[2] << 8));
    return s;
}

// One session as stored, before its codes are known. SubSamples is as long as MainSamples when the
// session has a sub display, otherwise empty.
struct Descriptor {
    uint8_t Func = 0, Mode = 0, Flags = 0;
    std::vector<MemorySample> MainSamples, SubSamples;
};

// How a code's display text is laid out.
enum class Layout { Volt, Ampere, Hertz, Siemens, Farad, Temperature, Plain };
Layout LayoutOf(int32_t code) {
    if (fc::IsInputDegree(code)) return Layout::Temperature;
    switch (fc::Classify(code).quantity) {
    case fc::Quantity::Volt:
        return Layout::Volt;
    case fc::Quantity::Ampere:
        return Layout::Ampere;
    case fc::Quantity::Hertz:
    case fc::Quantity::Percent:
    case fc::Quantity::Ohm:
        return Layout::Hertz;
    case fc::Quantity::Siemens:
        return Layout::Siemens;
    case fc::Quantity::Farad:
        return Layout::Farad;
    default:
        return Layout::Plain;
    }
}

// The digits before the decimal point of a volt or ampere display (d of v x 10^d).
int DigitShift(Layout layout, int32_t e) {
    // A volt value with e = -1 shifts by 2, so 1.234 shows as 123.4, in thousandths.
    if (layout == Layout::Volt) return e < 0 ? e + 3 : e;
    // The remainder keeps the sign of e: -5 gives -2 + 3 = 1, while -3 gives 3, not 0 as for
    // volts.
    return e >= 0 ? e : e % 3 + 3; // ampere
}

// Overload texts follow the decimal point of the range: three, two, one or no decimals.
const char* OverloadText(int decimals) {
    if (decimals >= 3) return ".OL";
    if (decimals == 2) return "O.L";
    if (decimals == 1) return "OL.";
    return "OL";
}

constexpr int kMaxDecimals = 6;

std::string Printf(const char* format, int width, int precision, double value) {
    // The clamp matters for shifts above 3: printf takes a negative precision as none given and
    // would print six decimals.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, width, std::clamp(precision, 0, kMaxDecimals), value);
    return buffer;
}

// v x 10^d with 3 - d decimals, zero-padded to width characters.
std::string Shifted(double v, int d, int width) {
    // The width counts the point and the sign: 1.234 with d = 2 and width 5 gives "123.4".
    return Printf("%0*.*f", width, 3 - d, v * std::pow(10.0, d));
}

std::optional<double> Number(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && *first == ' ') ++first;
    while (last > first && last[-1] == ' ') --last;
    // std::from_chars accepts neither leading spaces nor a plus sign.
    if (first < last && *first == '+') ++first;
    double value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    // The whole text has to be a number, so "OL", "----" and an empty text give none, as does a
    // value out of range.
    if (ec != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

// Values of readings whose text is not a number.
constexpr double kOverloadVolt = 10.9989;
constexpr double kOverloadSmall = 6.6;
constexpr double kOverloadPercent = 110.0;
constexpr double kOverloadDecibel = 1100.0;
constexpr double kOverloadOther = 10998.9;
constexpr double kOverloadTemperatureT2 = 1375.0;
constexpr double kOverloadTemperatureT1 = 2510.0;

double OverloadValue(int32_t code, const std::string& valueText, int32_t e) {
    const bool negative = !valueText.empty() && valueText.front() == '-';
    const double sign = negative ? -1.0 : 1.0;
    if (fc::IsInputDegree(code))
        return sign * (fc::Classify(code).degree == fc::Degree::Celsius ? kOverloadTemperatureT2
                                                                        : kOverloadTemperatureT1);
    // Degree codes are dealt with before this test because their overload text has no L.
    if (valueText.find('L') == std::string::npos) return kOverloadOther;
    // For these codes the limit moves with the range: a DC volt code with e = 1 gives 109.989.
    if (fc::IsAnyOf(code, {fc::kAcVolt, fc::kDcVolt, fc::kAcDcVolt, fc::kHertz, fc::kSiemens}))
        return sign * kOverloadVolt * std::pow(10.0, e);
    if (fc::IsAnyOf(code, {fc::kOhm, fc::kOhmHigh, fc::kAcAmpere, fc::kDcAmpere, fc::kAcDcAmpere,
                           fc::kAcVoltVariant, fc::kDcVoltVariant}))
        return sign * kOverloadSmall * std::pow(10.0, e);
    // From here on the limits do not depend on the range.
    if (fc::Is(code, fc::kPercent)) return sign * kOverloadPercent;
    if (fc::Is(code, fc::kDecibel)) return sign * kOverloadDecibel;
    return sign * kOverloadOther;
}

} // namespace

uint32_t ImageTotalLength(std::span<const uint8_t> block0) {
    // The 0 makes DecodeMemoryImage report the image as too short.
    if (block0.size() < kLengthOffset + 3) return 0;
    return U24(block0, kLengthOffset);
}

std::size_t ImageBufferSize(uint32_t totalLength) {
    // Rounds up to whole blocks; a length of 0 still gets one block.
    const std::size_t blocks = (std::size_t{totalLength} + kBlockBytes - 1) / kBlockBytes;
    return std::max<std::size_t>(blocks, 1) * kBlockBytes;
}

std::string MemoryValueText(int32_t code, const MemorySample& sample) {
    std::string text;
    // An overload hides the count, which then appears nowhere in the text.
    if (sample.Flags & MemorySample::kOverload) {
        text = LayoutOf(code) == Layout::Temperature ? "----" : "OL";
    } else {
        char digits[16];
        // Padding to four digits fixes the place of the point: 57 becomes "0057" and then "0.057".
        // A count above 9999 gets a fourth decimal, as 12345 gives "1.2345".
        std::snprintf(digits, sizeof digits, "%04d", static_cast<int>(sample.Count));
        text = std::string(1, digits[0]) + "." + (digits + 1);
    }
    if (sample.Flags & MemorySample::kNegative) text.insert(0, "-");
    return text;
}

std::string MemoryDisplayText(int32_t code, const std::string& valueText, int32_t e) {
    const Layout layout = LayoutOf(code);
    const std::optional<double> v = Number(valueText);
    if (!v) {
        const bool overload = valueText.find('L') != std::string::npos;
        // Only volts and amperes move the point in an overload text: volts with e = -1 shift by 2,
        // leave one decimal and show "OL.". Other layouts keep the value text.
        if (overload && (layout == Layout::Volt || layout == Layout::Ampere))
            return OverloadText(3 - DigitShift(layout, e));
        return valueText;
    }
    const bool minus = valueText.find('-') != std::string::npos;
    switch (layout) {
    case Layout::Volt:
    case Layout::Ampere: {
        const int d = DigitShift(layout, e);
        // A shift of 3 leaves no decimals and so no point, which makes the text one character
        // shorter.
        const int width = (d == 3 ? 4 : 5) + (minus ? 1 : 0);
        return Shifted(*v, d, width);
    }
    case Layout::Hertz:
        // Whole thousands stay out of the digits: 1.234 with e = 4 shows as "12.34".
        return Shifted(*v, e % 3, 5);
    case Layout::Siemens:
        return Shifted(*v, e, 5);
    case Layout::Farad:
        // Here the remainder would be 0 and show "1.234"; this case shows "1234" instead.
        if (e == 3) return Printf("%0*.*f", 4, 0, *v * 1000.0);
        // Adding 3 keeps the shift from going negative for e down to -3: -1 gives 2.
        return Shifted(*v, (e + 3) % 3, 5);
    case Layout::Temperature:
        // Whole degrees in at least three characters: 0.253 with e = 2 is 25.3 and shows as "025".
        return Printf("%0*.*f", 3, 0, *v * std::pow(10.0, e));
    case Layout::Plain:
        break;
    }
    return valueText;
}

float MemoryValue(int32_t code, const std::string& valueText, int32_t e) {
    // The exponent is joined to the text and parsed in one go: "-1.234" and -1 make "-1.234E-1".
    // An overload text fails to parse and gets its substitute value below.
    if (const std::optional<double> value = Number(valueText + "E" + std::to_string(e)))
        return static_cast<float>(*value);
    return static_cast<float>(OverloadValue(code, valueText, e));
}

std::string MemoryUnitText(int32_t code) {
    char unit[record_layout::kUnitStrSize]{};
    UnitText(static_cast<FunctionCode>(code), unit);
    std::string text(FixedText(unit));
    // The mode follows the unit in brackets, and only when the code has one.
    if (const std::string mode = MainModeText(code); !mode.empty()) text += " [" + mode + "]";
    return text;
}

// Leaves TimeStr alone, as a sample does not know its place in the session; DecodeMemoryImage sets
// it.
TRecord MakeMemoryRecord(int32_t code, int32_t rangeType, const MemorySample& sample) {
    TRecord r;
    const std::string valueText = MemoryValueText(code, sample);
    const int32_t e = RangeExponent(static_cast<uint32_t>(rangeType), sample.Range);
    const std::string exponentText = std::to_string(e);
    SetFixedText(r.ValueStr, valueText);
    SetFixedText(r.ExponentStr, exponentText);
    r.Code = code;
    SetFixedText(r.DisplayStr, MemoryDisplayText(code, valueText, e));
    PrefixText(static_cast<FunctionCode>(code),
               ExponentOfRange(static_cast<FunctionCode>(code), exponentText), r.PrefixStr);
    SetFixedText(r.UnitStr, MemoryUnitText(code));
    r.Value = MemoryValue(code, valueText, e);
    return r;
}

DecodedImage DecodeMemoryImage(std::span<const uint8_t> image, const DecodeProgress& progress) {
    DecodedImage result;
    if (image.size() < kHeaderBytes) {
        result.error = ImageError::TooShort;
        return result;
    }
    // The buffer may be longer than the image, being sized in whole blocks, and the declared
    // length may exceed the buffer. The smaller one bounds every later read.
    const std::size_t limit = std::min<std::size_t>(image.size(), ImageTotalLength(image));
    if (limit < kHeaderBytes) {
        result.error = ImageError::TooShort;
        return result;
    }
    const auto in = image.first(limit);
    // Keeps the number the image declares, even where fewer sessions are decoded.
    result.declaredSessions = in[kSessionCountOffset] | (in[kSessionCountOffset + 1] << 8);
    const int kept = std::min(result.declaredSessions, kMaxSessions);
    // Starts from an empty result, so sessions already read are dropped and only the declared
    // number is carried over.
    const auto fail = [&declared = result.declaredSessions](ImageError error) {
        DecodedImage failed;
        failed.error = error;
        failed.declaredSessions = declared;
        return failed;
    };
    try {
        std::vector<Descriptor> descriptors(static_cast<std::size_t>(kept));
        // The bytes of every session read so far: the meter never stores two sessions in one place,
        // so an address inside them makes the chain go round (and repeat sessions without end).
        std::vector<std::pair<std::size_t, std::size_t>> read;
        read.reserve(descriptors.size());
        uint8_t bank = kFirstBank, high = kFirstHigh, low = kFirstLow;
        for (Descriptor& d : descriptors) {
            const std::optional<std::size_t> offset = OffsetOf(bank, high, low);
            if (!offset) return fail(ImageError::BadAddress);
            // The end of each range is exclusive, so a session may start right where another ends.
            const bool seen = std::any_of(read.begin(), read.end(), [at = *offset](const auto& bytes) {
                return at >= bytes.first && at < bytes.second;
            });
            if (seen) {
                // Not a failure like the others: the loop ends and the sessions before it are
                // still decoded.
                result.error = ImageError::ChainLoops;
                break;
            }
            // The descriptor has to fit before its length field can be read; the data it announces
            // is checked next.
            if (*offset + kDescriptorBytes > limit) return fail(ImageError::DescriptorOutside);
            const auto desc = in.subspan(*offset, kDescriptorBytes);
            const std::size_t length = U24(desc, kDataLength);
            if (*offset + kDescriptorBytes + length > limit) return fail(ImageError::DataOutside);
            d.Func = desc[kFunc];
            d.Mode = desc[kMode];
            d.Flags = desc[kFlags];
            const bool hasSub = d.Flags & session_flags::kHasSub;
            // With a sub display each sample holds the main bytes, then the sub bytes.
            const std::size_t stride = kSampleBytesPerDisplay * (hasSub ? 2 : 1);
            // Bytes after the last whole sample are not decoded, though the range noted below
            // includes them.
            const std::size_t count = length / stride;
            read.emplace_back(*offset, *offset + kDescriptorBytes + length);
            const auto data = in.subspan(*offset + kDescriptorBytes, count * stride);
            d.MainSamples.reserve(count);
            if (hasSub) d.SubSamples.reserve(count);
            // Each session is announced twice, here for unpacking and again in the second pass for
            // making its records. Callbacks left empty are skipped.
            if (progress.begin) progress.begin(static_cast<int>(count));
            for (std::size_t k = 0; k < count; ++k) {
                const auto bytes = data.subspan(k * stride, stride);
                d.MainSamples.push_back(Unpack(bytes.first(kSampleBytesPerDisplay)));
                if (hasSub) d.SubSamples.push_back(Unpack(bytes.subspan(kSampleBytesPerDisplay)));
                if (progress.unpacked) progress.unpacked();
            }
            // The next address is checked only when the loop comes round again, so the one in the
            // last kept session is never used.
            low = desc[kNextLow];
            high = desc[kNextHigh];
            bank = desc[kNextBank];
        }
        // After a loop in the chain the remaining descriptors were never filled; without this they
        // would become empty sessions.
        descriptors.resize(read.size());

        result.sessions.resize(descriptors.size());
        for (std::size_t i = 0; i < descriptors.size(); ++i) {
            const Descriptor& d = descriptors[i];
            TSampleList& session = result.sessions[i];
            const bool hasSub = d.Flags & session_flags::kHasSub;
            int32_t mainCode = 0, subCode = 0, mainRange = 0, subRange = 0;
            // The codes and range types hold for the whole session; only the range within them
            // changes from sample to sample.
            DecodeSwitchPosition(d.Func, d.Mode, d.Flags, mainCode, subCode, mainRange, subRange);
            const int64_t intervalMs = IntervalMilliseconds(d.Flags);
            if (progress.begin) progress.begin(static_cast<int>(d.MainSamples.size()));
            for (std::size_t k = 0; k < d.MainSamples.size(); ++k) {
                // Times count from the first sample at 0: at an interval of 500 ms, sample 3
                // stands at 1500 ms.
                const std::string time = ElapsedTimeText(static_cast<int64_t>(k) * intervalMs);
                SampleNode node{};
                node.HasSub = hasSub ? 1 : 0;
                // Replaces the whole TRecord part of the node, so the time has to be set after it.
                static_cast<TRecord&>(node.Main) = MakeMemoryRecord(mainCode, mainRange, d.MainSamples[k]);
                SetFixedText(node.Main.TimeStr, time);
                if (hasSub) {
                    static_cast<TRecord&>(node.Sub) = MakeMemoryRecord(subCode, subRange, d.SubSamples[k]);
                    SetFixedText(node.Sub.TimeStr, time);
                }
                session.Add(node);
                if (progress.made) progress.made();
            }
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory in either pass gives up all sessions, including finished ones.
        return fail(ImageError::OutOfMemory);
    }
    return result;
}
