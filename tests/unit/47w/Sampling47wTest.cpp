// How the 47w recorder turns display texts into values, and the records and files it writes.
#include "recorder/DataLoggerFile.h"
#include "recorder/Globalvar.h"
#include "recorder/SampleValue.h"
#include "recorder/TempFile.h"
#include "recorder/TextExport.h"
#include "records/FixedText.h"
#include "series/47w/Recorder47w.h"
#include "series/47w/Records47w.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
using series::pt47w::kRecordLayouts;
using series::pt47w::kSampling;

// One row of the conversion table. The rows are filled by position, so a new field must go in at
// the same place in each of them.
struct Case {
    const char* what;
    const char* main;
    const char* exponent;
    uint32_t code;
    bool minus;
    const char* sub;
    uint32_t subCode;
    std::optional<float> value; // the main value, or with a sub code the sub value; none: dropped
};

// Turns a row into the reading the recorder would get. The sub exponent is fixed at "0", so the
// expected sub values carry no power of ten; fields not set here keep the defaults of
// TSampleReading.
TSampleReading ReadingOf(const Case& c) {
    TSampleReading r;
    r.MainData = c.main;
    r.MainExponent = c.exponent;
    r.MainCodeFull = c.code;
    r.MainMinus = c.minus ? 1 : 0;
    r.SubData = c.sub;
    r.SubExponent = "0";
    r.SubCodeFull = c.subCode;
    return r;
}

TEST(Sampling47w, SubstitutesAndDroppedSamples) {
    // The exponent counts for some substitutes only: AC volts at "3" give 5.5 x 1000 = 5500, while
    // percent stays 110 at "3" and farads stay 5.5 at "-6". Codes can combine an input with a
    // unit: 32800 is 32768 + 32, T1 in degrees C, and 16416 is 16384 + 32, T2 in degrees C.
    const Case cases[] = {
        {"overload of AC volts", "0.L", "3", 5, false, "", 0, 5500.0f},
        {"overload of hertz", "0.L", "3", 1024, false, "", 0, 10999.89f},
        {"overload of percent", "0.L", "3", 2048, false, "", 0, 110.0f},
        {"overload of the volt variant", "0.L", "3", 16777221, false, "", 0, std::nullopt},
        {"overload of farads", "x0.L", "-6", 8, false, "", 0, 5.5f},
        {"overload of siemens", "x0.L", "-9", 4096, false, "", 0, 10.9989f},
        {"overload without a point loses its blanks", "OL   ", "0", 0x201, false, "", 0, 55.0f},
        {"open T1 input above, degrees C", "-----", "0", 32800, false, "", 0, 1375.0f},
        {"open input below, degrees F", "------", "0", 49216, false, "", 0, -2510.0f},
        {"three dashes are no open input", "---", "0", 32800, false, "", 0, std::nullopt},
        {"capacitance loses its first character", "n1.23456", "-6", 8, false, "", 0, 1.23456f},
        {"and a minus its next one", "-1.23456", "-6", 8, true, "", 0, -0.23456f},
        {"conductance likewise", "n5.00000", "-9", 4096, false, "", 0, 5.0f},
        {"open sub input of T1 under a degree F main code", "025.0F", "0", 32832, false, "----", 32768,
         2510.0f},
        {"open sub input of T2 under degree C, below", "025.0C", "0", 16416, false, "-----", 16384, -1375.0f},
        {"open sub input under AC volts", "1.00000", "0", 6, false, "----", 5, 0.0f},
        {"open sub input under a bare main code", "1.00000", "0", 32768, false, "----", 16384, 0.0f},
        {"sub overload of AC volts", "1.00000", "0", 6, false, "0.L", 5, 5.5f},
        {"sub overload of hertz", "1.00000", "0", 6, false, "0.L", 1024, 10.9989f},
        {"a sub degree letter stays: no number", "1.00000", "0", 6, false, "25.0C", 16416, 0.0f},
    };
    for (const Case& c : cases) {
        const auto values = ConvertSample(ReadingOf(c), kSampling);
        // A row without a value expects the whole sample to be refused, so there is nothing to
        // compare and the loop moves on.
        if (!c.value) {
            EXPECT_FALSE(values) << c.what;
            continue;
        }
        ASSERT_TRUE(values) << c.what;
        // A row with a sub code checks the sub value only; its main value goes unchecked. The
        // float comparison allows for rounding in the scaling.
        EXPECT_FLOAT_EQ(c.subCode ? values->Sub : values->Main, *c.value) << c.what;
    }
    // Blanks are dropped at the end only; the leading one stays.
    EXPECT_EQ(MainValueText(" OL   ", false, 5, kSampling), " OL");
    // With a minus the sign survives and the digit behind it goes, which is why the table expects
    // -0.23456 for this text.
    EXPECT_EQ(MainValueText("-1.23456", true, 8, kSampling), "-.23456");
}

// Follows one reading through the whole recording path: converted to values, packed into a node
// with the 47w field sizes, appended to a temp file and compared as raw bytes.
TEST(Sampling47w, ANegativeSixDigitTextFillsItsFieldWhole) {
    TSampleReading r;
    r.MainData = "-123.456";
    r.MainExponent = "-3";
    r.MainCodeFull = 6;
    r.MainMinus = 1;
    r.MainText = "-123.456";
    r.MainFunc = "0123456789"; // longer than the 47w unit field
    const auto values = ConvertSample(r, kSampling);
    ASSERT_TRUE(values);
    const SampleNode node = MakeSampleNode(r, *values, " 9:05:09.7", kRecordLayouts.ModeRecord);
    EXPECT_EQ(FixedText(node.Main.ValueStr), "-123.456");
    EXPECT_EQ(FixedText(node.Main.ExponentStr), "-3");
    EXPECT_EQ(FixedText(node.Main.UnitStr), "0123456");

    ScratchDir dir;
    TTempFile file(kRecordLayouts.ModeRecord);
    ASSERT_TRUE(file.Create(dir.file("~WKTZN1.TMP")));
    ASSERT_TRUE(file.Append(node));
    file.Close();
    const QByteArray bytes = ReadAll(dir.file("~WKTZN1.TMP"));
    ASSERT_EQ(bytes.size(), 153);
    // Byte 0 is HasSub, so ValueStr fills bytes 1 to 8 and byte 9 is already the '-' of the
    // exponent. A NUL forced into the value field would break this match.
    EXPECT_EQ(bytes.mid(1, 9), QByteArray("-123.456-"));
}

// Files of every kind hold records of the 47w sizes; a file of the 6434w program is read in those
// sizes too, never beyond its end.
TEST(Files47w, EveryKindReadsInThe47wSizes) {
    ScratchDir dir;
    SampleNode node;
    node.HasSub = 1;
    SetRecordText(kRecordLayouts.ModeRecord, node.Main, TRecordField::DisplayStr, "1.23456");
    node.Main.Code = 6;
    node.Main.Value = 1.23456f;
    TSampleList list;
    for (int i = 0; i < 10; ++i) list.Add(node);
    ASSERT_TRUE(WriteDataLoggerFile(dir.file("ten.g53"), list, nullptr, kRecordLayouts));
    // A .g53 file starts with a 4-byte count, followed by the nodes: 4 + 10 x 153 = 1534.
    EXPECT_EQ(ReadAll(dir.file("ten.g53")).size(), 1534);
    TSampleList back;
    ASSERT_TRUE(ReadDataFile(dir.file("ten.g53"), back, kRecordLayouts));
    ASSERT_EQ(back.Count(), 10);
    EXPECT_EQ(FixedText(back[9].Main.DisplayStr), "1.23456");
    // Exact equality is right here, as the float is stored as its four bytes and not as text.
    EXPECT_EQ(back[9].Main.Value, 1.23456f);

    // A file to be made up of zero bytes, and the number of samples that must be found in it.
    struct Kind {
        const char* name;
        int64_t size;
        int32_t samples;
    };
    // The first two sizes end in a record that is one byte short, which must not be counted. The
    // last file has three nodes of 169 bytes, 507 behind the count; read as 153-byte nodes they
    // need only 459, so three still fit.
    for (const Kind& k : {Kind{"a.g51", 68 * 3 + 67, 3}, Kind{"a.g52", 76 * 2 + 75, 2},
                          Kind{"a.TMP", 153 * 4, 4}, Kind{"b.g53", 4 + 169 * 3, 3}}) {
        QFile f(dir.file(k.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray bytes(k.size, '\0');
        // Sets the low byte of the little-endian count to 3. The other kinds have no count, and
        // their samples follow from the file size.
        if (QString(k.name).endsWith("g53")) bytes[0] = 3; // a 6434w file of three nodes
        f.write(bytes);
        f.close();
        // A fresh list for each file, so that the count belongs to this file alone.
        TSampleList read;
        EXPECT_TRUE(ReadDataFile(dir.file(k.name), read, kRecordLayouts)) << k.name;
        EXPECT_EQ(read.Count(), k.samples) << k.name;
    }
}

TEST(Files47w, SubColumnsHaveOneRuleForEveryCode) {
    SampleNode node;
    node.HasSub = 1;
    SetFixedText(node.Main.TimeStr, " 9:05:09.7");
    SetFixedText(node.Main.DisplayStr, "1.00000");
    SetFixedText(node.Main.UnitStr, "V");
    node.Main.Code = 6;
    SetFixedText(node.Sub.DisplayStr, "21.0C");
    SetFixedText(node.Sub.ModeStr, "T2");
    // 0x4020 is 0x4000 for T2 plus 0x20 for degrees C, a code for which the two column rules give
    // different lines.
    node.Sub.Code = 0x4020;
    std::string plain, degree;
    // The index is zero-based and printed from 1. Both calls append to their string, so the two
    // must start empty to be comparable.
    AppendTextExportLine(plain, 0, node, TSubColumns::Plain);
    AppendTextExportLine(degree, 0, node);
    EXPECT_EQ(plain, "1, 9:05:09.7,1.00000,,V,21.0C,, [T2]\r\n");
    EXPECT_NE(degree, plain) << "the 6434w sub columns drop the degree letter";
}

} // namespace
