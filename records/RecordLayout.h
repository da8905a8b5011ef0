#pragma once
// Where the fields of a reading record lie in a file: a layout is a table of fields with their
// offset and width there, as a program's files hold them. Programs differ in their tables, not in
// their code: one writer, one reader and one filler serve every layout. A record in memory has
// each field at least as wide as any layout gives it; a text is cut at the layout's width when it
// is filled, so what memory holds is what the file will hold.
//
// A record type names its fields through FieldOf (records/Records.h); a layout may hold any of the
// fields its record type has, and a new field joins TRecordField and FieldOf.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

enum class TRecordField : uint8_t {
    ValueStr,
    ExponentStr,
    Code, // int32
    TimeStr,
    DisplayStr,
    PrefixStr,
    UnitStr,
    Value, // float32
    ModeStr,
    SubDisplayStr, // the sub display's texts and the mode flags of the serial records
    SubUnitStr,
    ModeFlags, // uint8
    EnergyStr, // the k90 records' kilowatt-hours
};

// How a text ends in its field.
enum class TTextEnd : uint8_t {
    Terminated, // at most width - 1 characters and a NUL; a reader cuts a field that has none
    MayFill,    // a text as long as the field fills it without a NUL; readers take the whole field
};

constexpr std::size_t kFieldNumberSize = 4; // Code and Value: little-endian int32 and float32
constexpr std::size_t kFieldByteSize = 1;   // ModeFlags

struct TFieldPlace {
    TRecordField Field;
    std::size_t Offset;
    std::size_t Width; // bytes in the file; 4 for the numbers, 1 for a byte
    TTextEnd End = TTextEnd::Terminated;
};

struct TRecordLayout {
    std::size_t Size; // bytes of one record in the file
    std::span<const TFieldPlace> Fields;
};

// The layouts of one program's files.
struct TRecordLayouts {
    TRecordLayout Record;     // TRecord: ".g51" files and session lists
    TRecordLayout ModeRecord; // TARecord (".g52") and TBRecord (the two records of a sample node)
};

// The fields of a layout followed by more of them, as a layout that extends another lists them.
template <std::size_t N, std::size_t M>
constexpr std::array<TFieldPlace, N + M> JoinFields(const std::array<TFieldPlace, N>& first,
                                                    const TFieldPlace (&more)[M]) {
    std::array<TFieldPlace, N + M> all{};
    for (std::size_t i = 0; i < N; ++i) all[i] = first[i];
    for (std::size_t i = 0; i < M; ++i) all[N + i] = more[i];
    return all;
}
template <std::size_t N, std::size_t M>
constexpr std::array<TFieldPlace, N + M> JoinFields(const TFieldPlace (&first)[N], const TFieldPlace (&more)[M]) {
    return JoinFields(std::to_array(first), more);
}

// Each field starts where the one before it ends, and the last ends at the record's end.
constexpr bool IsDense(const TRecordLayout& layout) {
    std::size_t end = 0;
    for (const TFieldPlace& place : layout.Fields) {
        if (place.Offset != end) return false;
        end += place.Width;
    }
    return end == layout.Size;
}

// The fields lie in order inside the record without overlapping; bytes between them are reserved.
constexpr bool IsPacked(const TRecordLayout& layout) {
    std::size_t end = 0;
    for (const TFieldPlace& place : layout.Fields) {
        if (place.Offset < end) return false;
        end = place.Offset + place.Width;
    }
    return end <= layout.Size;
}

// The field's place in the layout; nullptr when the layout does not hold it.
const TFieldPlace* PlaceOf(const TRecordLayout& layout, TRecordField field);

// Bytes of one sample node: HasSub, then the main and the sub TBRecord.
constexpr std::size_t SampleNodeSize(const TRecordLayout& modeRecord) {
    return 1 + 2 * modeRecord.Size;
}
