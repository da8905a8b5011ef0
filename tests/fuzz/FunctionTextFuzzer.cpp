// The texts of function codes, exponents and meter-memory ranges, for any code and exponent and
// into fields of any size: the live path and the meter-memory path.
#include "import/MemoryImage.h"
#include "import/Unit_decodefunc.h"
#include "link/Decode6434w.h"
#include "link/Getunitfuncstr.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <vector>

namespace {

// Writes into a field of the given size with a guard byte after it, which must stay untouched.
template <typename Write> void IntoField(std::size_t room, Write write) {
    std::vector<char> field(room + 1, '\x5A');
    const int32_t length = write(std::span<char>(field.data(), room));
    if (field[room] != '\x5A') __builtin_trap();
    if (room > 0 && (length < 0 || static_cast<std::size_t>(length) >= room || field[length] != '\0'))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto code = input.ConsumeIntegral<uint32_t>();
    const auto exponent = input.ConsumeIntegral<int32_t>();
    const auto room = input.ConsumeIntegralInRange<std::size_t>(0, 24);
    const auto rangeType = input.ConsumeIntegral<int32_t>();
    MemorySample sample;
    sample.Flags = input.ConsumeIntegral<uint8_t>();
    sample.Range = input.ConsumeIntegral<uint8_t>();
    sample.Count = input.ConsumeIntegral<uint16_t>();
    const auto func = input.ConsumeIntegral<uint8_t>();
    const auto mode = input.ConsumeIntegral<uint8_t>();
    const auto flags = input.ConsumeIntegral<uint8_t>();
    const std::string range = input.ConsumeRemainingBytesAsString();

    (void)FuncUnitString(code);
    (void)MainModeText(code);
    (void)SubModeText(code);
    (void)decode6434w::CodeUnit(code);
    (void)decode6434w::ExponentPrefix(exponent);
    const int32_t rangeExponent = ExponentOfRange(code, range);
    IntoField(room, [&](std::span<char> dest) { return PrefixText(code, exponent, dest); });
    IntoField(room, [&](std::span<char> dest) { return PrefixText(code, rangeExponent, dest); });
    IntoField(room, [&](std::span<char> dest) { return UnitText(code, dest); });

    (void)RangeExponent(static_cast<uint32_t>(rangeType), sample.Range);
    int32_t mainCode = 0, subCode = 0, mainRange = 0, subRange = 0;
    DecodeSwitchPosition(func, mode, flags, mainCode, subCode, mainRange, subRange);
    (void)MakeMemoryRecord(static_cast<int32_t>(code), rangeType, sample);
    (void)MakeMemoryRecord(mainCode, mainRange, sample);
    (void)MakeMemoryRecord(subCode, subRange, sample);
    // The time of sample k of a session: k times the session's interval.
    (void)ElapsedTimeText(static_cast<int64_t>(static_cast<uint32_t>(exponent)) * IntervalMilliseconds(flags));
    return 0;
}
