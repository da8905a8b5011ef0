#pragma once
// The reading records of the serial programs, one per recorded sample: in DataBuffer, in the
// temporary file and in the data-logger files. Every program keeps the same record in memory; its
// layout (records/RecordLayout.h) says which fields its files hold and where:
//   68 bytes  TRecord: value text, exponent, code, time, display, prefix, unit, value;
//   76 bytes  TARecord of the 39w and 73w programs: TRecord and an 8-byte sub text at 68;
//   96 bytes  TARecord of the 94w/95w program: TRecord, the sub display's text (16) and unit (8),
//             the mode flags at 92 and three reserved bytes;
//  128 bytes  TBRecord of the k90 program (series/k90/Tarecord.h): the 96-byte record and the
//             kilowatt-hours text (32) at 96.
// Nothing in a file tells which layout it holds.
#include "recorder/BlockList.h"
#include "recorder/RecordedSamples.h"
#include "records/FixedText.h"
#include "records/SerialRecord.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace series::streaming {

struct TARecord {
    char ValueStr[8]{};
    char ExponentStr[4]{};
    int32_t Code = 0; // without the low-battery bit
    char TimeStr[16]{};
    char DisplayStr[16]{};
    char PrefixStr[8]{};
    char UnitStr[8]{}; // "W" stands for the ohm sign
    float Value = 0.0f;
    char SubDisplayStr[16]{}; // the 76-byte record's sub text keeps its first 8 bytes
    char SubUnitStr[8]{};
    uint8_t ModeFlags = 0;
    char EnergyStr[32]{};
};

// TRecord (records/SerialRecord.h), then the fields that each larger layout adds.
inline constexpr TFieldPlace kSubTextFields[] = {{TRecordField::SubDisplayStr, 68, 8}};
inline constexpr TFieldPlace kSubDisplayFields[] = {
    {TRecordField::SubDisplayStr, 68, 16},
    {TRecordField::SubUnitStr, 84, 8},
    {TRecordField::ModeFlags, 92, kFieldByteSize},
};
inline constexpr auto kSubTextRecordFields = JoinFields(kSerialRecordFields, kSubTextFields);
inline constexpr auto kSubDisplayRecordFields = JoinFields(kSerialRecordFields, kSubDisplayFields);

inline constexpr TRecordLayout kSubTextRecordLayout{76, kSubTextRecordFields};
inline constexpr TRecordLayout kSubDisplayRecordLayout{96, kSubDisplayRecordFields};

static_assert(IsDense(kSubTextRecordLayout));
static_assert(IsPacked(kSubDisplayRecordLayout));
static_assert(FitsInMemory<TARecord>(kSerialRecordLayout) && FitsInMemory<TARecord>(kSubTextRecordLayout) &&
              FitsInMemory<TARecord>(kSubDisplayRecordLayout));

// The largest record of any serial layout, for buffers that hold one.
constexpr std::size_t kMaxSerialRecordSize = 128;
static_assert(kSubDisplayRecordLayout.Size <= kMaxSerialRecordSize);

// The field constructor: the texts cut to the layout's fields; with a layout without sub fields
// they stay empty.
struct TRecordTexts {
    std::string_view Value{}, Exponent{};
    int32_t Code = 0;
    std::string_view Time{}, Display{}, Prefix{}, Unit{};
    float Number = 0.0f;
    std::string_view SubDisplay{}, SubUnit{};
    uint8_t ModeFlags = 0;
    std::string_view Energy{};
};
TARecord MakeRecord(const TRecordLayout& layout, const TRecordTexts& texts);

// The records go to and from their layout's bytes through WriteRecord and ReadRecord<TARecord>
// (records/Records.h).

// The recorder's samples, oldest first; the data list and the graph viewer read them by index.
using TRecordList = TBlockList<TARecord>;
extern TRecordList DataBuffer;

// What the recorder window shows of a record.
inline TShownSample ShownSampleOf(const TARecord& record) {
    return {FixedText(record.TimeStr), FixedText(record.DisplayStr),       FixedText(record.PrefixStr),
            FixedText(record.UnitStr), static_cast<uint32_t>(record.Code), record.Value};
}

} // namespace series::streaming
