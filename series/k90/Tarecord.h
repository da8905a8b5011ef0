#pragma once
// The k90 program's 128-byte record, TBRecord: the 94w/95w program's 96-byte record (value text to
// value at 0..67, the sub reading's value and word, the state byte and three reserved bytes) and
// the kilowatt-hours the recorder had added up at the sample, or "----", at 96. It is what ".k90"
// and the recorder's temporary files hold; ".g52" files hold 96 bytes and ".g51" files 68, of which
// the first 68 open as a TBRecord with the other fields empty.
#include "series/streaming/SerialRecorder.h"

namespace series::k90 {

// In memory every serial program keeps the same record; the k90 one fills its energy text.
using TBRecord = streaming::TARecord;

inline constexpr std::size_t kEnergyTextSize = 32;
inline constexpr TFieldPlace kEnergyFields[] = {{TRecordField::EnergyStr, 96, kEnergyTextSize}};
inline constexpr auto kTBRecordFields = JoinFields(streaming::kSubDisplayRecordFields, kEnergyFields);
inline constexpr TRecordLayout kTBRecordLayout{128, kTBRecordFields};

static_assert(IsPacked(kTBRecordLayout) && kTBRecordLayout.Size == streaming::kMaxSerialRecordSize);
static_assert(FitsInMemory<TBRecord>(kTBRecordLayout));

// A ".g52" file's 96-byte records opened for their first 68 bytes: its sub display and mode bits
// are another meter's and mean nothing here.
inline constexpr TRecordLayout kG52AsTRecordLayout{96, kSerialRecordFields};
static_assert(IsPacked(kG52AsTRecordLayout));

// The record a file holds by its extension, in any case: ".g52" the 96-byte one, ".k90" and the
// temporary files' ".tmp" this one; any other file (".g51") the 68-byte one.
inline constexpr streaming::LayoutByName kK90Files[] = {
    {".g52", &kG52AsTRecordLayout},
    {".k90", &kTBRecordLayout},
    {".tmp", &kTBRecordLayout},
};

} // namespace series::k90
