/*
 * Drives the data list window by messages and reads its lines back from the list box on each tab.
 * A sample goes into the shared DataBuffer first and is then announced by its index with
 * UM_DATALIST_ADD, upon which the form writes the line. A sheet takes 32000 lines, and the line
 * that fills it also opens the next sheet. The last test makes that step fail and checks that the
 * list goes on with the sheet it has.
 */
#include "recorder/DataStringGrid.h"

#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBoxes.h"
#include "tests/support/Fixtures.h"
#include "tests/unit/files/SampleBuilder.h"

#include <QTabWidget>
#include <gtest/gtest.h>
#include <new>

namespace {

// DataBuffer is shared by the whole program, so it is emptied on both sides of each test. List
// gives null for a sheet that does not exist; Lines and Line need an existing one, which is why
// tests check the tab count before they read a new sheet.
class DataListTest : public ::testing::Test {
protected:
    void SetUp() override { DataBuffer.Clear(); }
    void TearDown() override { DataBuffer.Clear(); }

    static QTabWidget* Pages(TDataStringGridForm& form) {
        return form.findChild<QTabWidget*>(QStringLiteral("PageControl"));
    }
    static TListBox* List(TDataStringGridForm& form, int sheet) {
        QWidget* page = Pages(form)->widget(sheet);
        return page ? page->findChild<TListBox*>(QStringLiteral("DataList")) : nullptr;
    }
    static int Lines(TDataStringGridForm& form, int sheet) { return List(form, sheet)->Count(); }
    static QString Line(TDataStringGridForm& form, int sheet, int row) { return List(form, sheet)->Line(row); }
    static void AddAll(TDataStringGridForm& form, int from, int to) {
        // The range leaves out to itself. Each message is handled before SendMessage returns, so
        // the lines can be checked right after the loop.
        for (int i = from; i < to; ++i) SendMessage(&form, UM_DATALIST_ADD, static_cast<uintptr_t>(i));
    }
    static void ExpectOneEmptySheet(TDataStringGridForm& form) {
        QTabWidget* pages = Pages(form);
        ASSERT_EQ(pages->count(), 1);
        EXPECT_EQ(pages->tabText(0), QStringLiteral("Sheet1"));
        EXPECT_EQ(pages->widget(0)->objectName(), QStringLiteral("tsSheet1"));
        EXPECT_EQ(pages->currentIndex(), 0);
        EXPECT_EQ(Lines(form, 0), 0);
        // CurrentSheet counts from 1, the tab index from 0.
        EXPECT_EQ(form.CurrentSheet, 1);
    }
};

TEST_F(DataListTest, StartsAndClearsToOneEmptySheet) {
    TDataStringGridForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Data list"));
    EXPECT_FALSE(form.windowIcon().isNull());
    ExpectOneEmptySheet(form);

    FillNumbered(DataBuffer, 3);
    AddAll(form, 0, 3);
    EXPECT_EQ(Lines(form, 0), 3);
    SendMessage(&form, UM_DATALIST_CLEAR);
    ExpectOneEmptySheet(form);
}

TEST_F(DataListTest, LinesFollowTheirSamplesAndTheNewestIsSelected) {
    TDataStringGridForm form;
    const RecordTexts sub{"1", 128, "", "5.00", "k", "W", 5, ""};
    DataBuffer.Add(MakeNode({"-1.5", 6, " 12:34:56.7", "-1.500", "m", "V", -1.5f, "DC"}, &sub));
    DataBuffer.Add(MakeNode({"1", 384, " 12:34:57.2", "1.000", "M", "W", 1, ""}));
    AddAll(form, 0, 2);
    // A line is made of the number counted from 1, the time, the main reading and the second one.
    // The main reading's W with code 384 is written as Ohm, the second reading's W is left as it
    // is, and a sample without a second reading ends in a comma and a blank.
    EXPECT_EQ(Line(form, 0, 0), QStringLiteral("1, 12:34:56.7,-1.500 mV  [DC],5.00 kW"));
    EXPECT_EQ(Line(form, 0, 1), QStringLiteral("2, 12:34:57.2,1.000 MOhm, "));
    EXPECT_EQ(List(form, 0)->ItemIndex(), 1);
}

TEST_F(DataListTest, AnIndexOutsideTheBufferIsIgnored) {
    TDataStringGridForm form;
    FillNumbered(DataBuffer, 2);
    SendMessage(&form, UM_DATALIST_ADD, 2);
    // As an unsigned parameter -1 becomes a huge index; 2 is the first index past the two samples.
    SendMessage(&form, UM_DATALIST_ADD, static_cast<uintptr_t>(-1));
    EXPECT_EQ(Lines(form, 0), 0);
}

TEST_F(DataListTest, The32000thLineFillsSheet1AndOpensSheet2) {
    TDataStringGridForm form;
    FillNumbered(DataBuffer, 32001);
    // Indices 0 to 31998 make 31999 lines, one short of a full sheet.
    AddAll(form, 0, 31999);
    EXPECT_EQ(Pages(form)->count(), 1);
    AddAll(form, 31999, 32000);
    QTabWidget* pages = Pages(form);
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(Lines(form, 0), 32000);
    EXPECT_EQ(Line(form, 0, 31999).left(6), QStringLiteral("32000,"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Sheet2"));
    EXPECT_EQ(pages->widget(1)->objectName(), QStringLiteral("tsSheet2"));
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(Lines(form, 1), 0);
    EXPECT_EQ(form.CurrentSheet, 2);

    AddAll(form, 32000, 32001);
    ASSERT_EQ(Lines(form, 1), 1);
    EXPECT_EQ(Line(form, 1, 0).left(6), QStringLiteral("32001,"));
    EXPECT_EQ(Lines(form, 0), 32000);
}

// A data list whose second sheet cannot be made until allowed.
class ShortOfMemoryList : public TDataStringGridForm {
public:
    bool allowSecond = false;

protected:
    QWidget* MakeSheet(int32_t number) override {
        // Fails as a real shortage of memory would, by an exception from within the making of the
        // sheet.
        if (number == 2 && !allowSecond) throw std::bad_alloc();
        return TDataStringGridForm::MakeSheet(number);
    }
};

TEST_F(DataListTest, ASheetThatCannotBeAddedLeavesTheSheetNumber) {
    ScriptedBoxes boxes;
    ShortOfMemoryList form;
    FillNumbered(DataBuffer, 32002);
    AddAll(form, 0, 32000);
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(BoxScript::Shown()[0].caption, QStringLiteral("Error[E9006]"));
    EXPECT_EQ(BoxScript::Shown()[0].text, QStringLiteral("Insufficient system memory !"));
    EXPECT_EQ(Pages(form)->count(), 1);
    EXPECT_EQ(form.CurrentSheet, 1);

    AddAll(form, 32000, 32001); // the line still lands, on the sheet there is
    // Sheet 1 grows past its 32000 lines rather than lose a sample.
    EXPECT_EQ(Lines(form, 0), 32001);
    form.allowSecond = true;
    AddAll(form, 32001, 32002); // the next line lands and the sheet comes after it
    // Sheet 2 comes at 32002 lines, so the form must try again on a sheet that is already over its
    // limit; a test for exactly 32000 lines would never open it.
    EXPECT_EQ(Lines(form, 0), 32002);
    ASSERT_EQ(Pages(form)->count(), 2);
    EXPECT_EQ(form.CurrentSheet, 2);
}

} // namespace
