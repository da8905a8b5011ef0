// The k90 program's 128-byte records, the record each file is read with, and what a sample plots.
#include "series/k90/FrameDecodeK90.h"
#include "series/k90/SampleK90.h"
#include "series/k90/Tarecord.h"

#include <QString>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace series::k90 {
namespace {

// Fills the sub texts, the flags and the energy as well, so that a layout which drops them can be
// told from one that had nothing to drop.
streaming::TRecordTexts WattTexts() {
    return {.Value = "1.500",
            .Exponent = "3",
            .Code = static_cast<int32_t>(codes::kWatt),
            .Time = " 14:05:09.7  ",
            .Display = "1.500",
            .Prefix = "K",
            .Unit = "W",
            .Number = 1500.0f,
            .SubDisplay = "0.98",
            .SubUnit = "PF",
            .ModeFlags = 0x10,
            .Energy = "0.001"};
}

// The buffer starts out as 0xEE, so a byte WriteRecord leaves untouched does not pass for a
// written zero.
std::vector<uint8_t> Bytes(const TRecordLayout& layout, const TBRecord& record) {
    std::vector<uint8_t> out(layout.Size, 0xEE);
    WriteRecord(layout, record, out);
    return out;
}

TEST(RecordsK90, TheEnergyTextFollowsTheNinetySixBytesAndEveryUnusedByteIsZero) {
    const TBRecord record = MakeRecord(kTBRecordLayout, WattTexts());
    const auto bytes = Bytes(kTBRecordLayout, record);
    ASSERT_EQ(bytes.size(), 128u);
    // Reading to the first zero also checks that the text is closed within the record's zeros; the
    // 0xEE fill would otherwise run on into the text.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[68])), "0.98");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[84])), "PF");
    EXPECT_EQ(bytes[92], 0x10);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[96])), "0.001");
    // The first 96 bytes are the 94w/95w record's.
    const auto ninetySix = Bytes(streaming::kSubDisplayRecordLayout, record);
    EXPECT_TRUE(std::equal(ninetySix.begin(), ninetySix.end(), bytes.begin()));
    // 93 to 95 lie between the flags and the energy text, 101 follows the five characters of
    // "0.001" that start at 96, and 127 is the last byte of the record.
    for (const std::size_t zero : {6u, 93u, 94u, 95u, 101u, 127u}) EXPECT_EQ(bytes[zero], 0) << zero;

    // Read back and written again, byte for byte.
    const auto read = ReadRecord<TBRecord>(kTBRecordLayout, bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(Bytes(kTBRecordLayout, *read), bytes);
    // One byte short of the layout's size is refused, not filled up.
    EXPECT_FALSE(ReadRecord<TBRecord>(kTBRecordLayout, std::span(bytes).first(127)));
}

TEST(RecordsK90, AnEnergyTextIsCutToItsFieldAndOlderRecordsOpenWithoutOne) {
    auto texts = WattTexts();
    const std::string longText(40, '9');
    texts.Energy = longText;
    // The energy field runs from 96 to 127, 32 bytes, and the last is kept for the closing zero,
    // so 31 of the 40 nines remain.
    EXPECT_EQ(FixedText(MakeRecord(kTBRecordLayout, texts).EnergyStr), std::string(31, '9'));

    // A ".g52" record keeps its first 68 bytes, a ".g51" record all of them.
    const auto full = Bytes(kTBRecordLayout, MakeRecord(kTBRecordLayout, WattTexts()));
    // Both older layouts are given bytes cut from a full new record. In the 96-byte case the sub
    // texts and flags are therefore present in the input, and the read must ignore them.
    for (const TRecordLayout* older : {&kG52AsTRecordLayout, &kSerialRecordLayout}) {
        SCOPED_TRACE(older->Size);
        const auto read = ReadRecord<TBRecord>(*older, std::span(full).first(older->Size));
        ASSERT_TRUE(read);
        EXPECT_EQ(FixedText(read->DisplayStr), "1.500");
        EXPECT_EQ(read->Value, 1500.0f);
        EXPECT_EQ(FixedText(read->SubDisplayStr), "");
        EXPECT_EQ(FixedText(read->SubUnitStr), "");
        EXPECT_EQ(read->ModeFlags, 0);
        EXPECT_EQ(FixedText(read->EnergyStr), "");
    }
}

// Only the last extension of the file name itself counts: "run.k90.bak" and a folder called
// "runs.k90" do not select the 128-byte record. Whatever matches nothing, such as "notes" or
// ".g51", falls back to UntaggedFiles with 68 bytes.
TEST(FilesK90, TheExtensionInAnyCaseChoosesTheRecord) {
    streaming::SerialRecorder recorder;
    recorder.Record = &kTBRecordLayout;
    recorder.OtherFiles = kK90Files;
    recorder.TagsAreExtensions = true;
    recorder.UntaggedFiles = &kSerialRecordLayout;
    const struct {
        const char* path;
        std::size_t size;
    } cases[] = {
        {"/data/run.k90", 128},    {"/data/RUN.K90", 128},         {"/data/old.g52", 96},
        {"/data/OLD.G52", 96},     {"/data/~WKTZN1.TMP", 128},     {"/data/old.g51", 68},
        {"/data/run.k90.bak", 68}, {"/data/runs.k90/old.g51", 68}, {"/data/notes", 68},
    };
    for (const auto& c : cases)
        EXPECT_EQ(streaming::LayoutOfFile(recorder, QString::fromLatin1(c.path)).Size, c.size) << c.path;
}

TEST(SampleK90, WhatASamplePlots) {
    struct Case {
        const char* value;
        const char* exponent;
        FunctionCode code;
        // Empty means that nothing is plotted for the reading, which differs from plotting zero as
        // "Strt" does.
        std::optional<float> plotted;
        // False for the rows where a status word is plotted: the point is drawn, but must not
        // shift the recorded maximum and minimum.
        bool movesMaxMin = true;
    };
    // A plain value is scaled by its exponent: 1.500 x 10^3 is 1500. Hertz with exponent 6 is
    // brought to kilohertz, 1234, while exponent 3 stays in hertz and gives the same number.
    // "1.5E2" ignores the separate exponent 3 and stays 150. An overload takes its substitute by
    // function code and keeps the sign of its text.
    const Case cases[] = {
        {"1.500", "3", codes::kWatt, 1500.0f},
        {" OL ", "0", fc::kVolt, 6.6f},
        {"-OL", "0", fc::kAcVolt, -6.6f},
        {"OL", "3", fc::kOhm, 9900.0f},
        {"OL", "0", fc::kDcVolt, std::nullopt}, // no substitute for DC volts here
        {"OL", "0", codes::kWatt, std::nullopt},
        {"Strt", "0", codes::kWatt, 0.0f, false},
        {"PAUS", "0", fc::kAcAmpere, 0.0f, false},
        {"CALL", "0", fc::kVolt, 6.6f, false},
        {"CALL", "0", codes::kWatt, std::nullopt},
        {"1.234", "6", fc::kHertz, 1234.0f}, // megahertz plot in kilohertz
        {"1.234", "3", fc::kHertz, 1234.0f},
        {"1.5E2", "3", fc::kAcVolt, 150.0f}, // a value text with its own exponent keeps it
        {"----", "0", fc::kAcVolt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const auto taken = PlottedValue(c.value, c.exponent, c.code, kOverloads);
        // Both must hold a value or both be empty; the dereferences below rely on this check
        // coming first.
        ASSERT_EQ(taken.has_value(), c.plotted.has_value());
        if (!taken) continue;
        // The tolerance is a millionth of the expected value, with fabs keeping it positive for
        // -6.6. An expected zero leaves no tolerance and has to match exactly.
        EXPECT_NEAR(taken->Value, *c.plotted, std::fabs(*c.plotted) * 1e-6);
        EXPECT_EQ(taken->MovesMaxMin, c.movesMaxMin);
    }
}

} // namespace
} // namespace series::k90
