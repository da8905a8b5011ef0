/*
 * Turns short tables of texts into the record, node and list types that the tests pass on. A
 * RecordTexts goes through MakeRecord into one record, MakeNode joins one or two of these into a
 * node, and FillNumbered loads a list with nodes that carry their own index. Two helpers append
 * raw bytes to a QByteArray.
 */
#pragma once
// Builds reading records and sample nodes for the file, export and data-list tests.
#include "recorder/Globalvar.h"
#include "records/FixedText.h"
#include "records/SampleNode.h"

#include <QByteArray>
#include <cstdint>
#include <string_view>

struct RecordTexts {
    std::string_view value;
    int32_t code = 0;
    std::string_view time;
    std::string_view display;
    std::string_view prefix;
    std::string_view unit;
    float number = 0.0f;
    std::string_view mode;
};

inline TBRecord MakeRecord(const RecordTexts& t) {
    TBRecord r;
    SetFixedText(r.ValueStr, t.value);
    SetFixedText(r.ExponentStr, "0");
    r.Code = t.code;
    SetFixedText(r.TimeStr, t.time);
    SetFixedText(r.DisplayStr, t.display);
    SetFixedText(r.PrefixStr, t.prefix);
    SetFixedText(r.UnitStr, t.unit);
    r.Value = t.number;
    SetFixedText(r.ModeStr, t.mode);
    return r;
}

// A null sub leaves HasSub and Sub as a new SampleNode has them.
inline SampleNode MakeNode(const RecordTexts& main, const RecordTexts* sub = nullptr) {
    SampleNode node;
    node.Main = MakeRecord(main);
    if (sub) {
        node.HasSub = 1;
        node.Sub = MakeRecord(*sub);
    }
    return node;
}

// A DC volt sample whose value and display text tell its number i.
inline SampleNode NumberedNode(int i) {
    const std::string text = std::to_string(i);
    return MakeNode({text, 6, " 12:00:00.0", text, "", "V", static_cast<float>(i), "DC"});
}

inline void FillNumbered(TSampleList& list, int count) {
    list.Clear();
    for (int i = 0; i < count; ++i) list.Add(NumberedNode(i));
}

// Puts the low byte first whatever the host's byte order: 0x201 becomes 01 02 00 00. The unsigned
// cast keeps sign bits out of the shift.
inline void AppendInt32(QByteArray& bytes, int32_t v) {
    for (int i = 0; i < 4; ++i) bytes.append(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
}

template <typename Bytes> void AppendBytes(QByteArray& out, const Bytes& bytes) {
    out.append(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}
