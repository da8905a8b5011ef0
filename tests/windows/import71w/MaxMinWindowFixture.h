#pragma once
// The 71w max/min window on a scripted port, with its boxes and file dialogs scripted, and the
// records and dumps the tests give it.
#include "series/polled/71w/MaxMinFile.h"
#include "series/polled/71w/UnitImportMain.h"

#include "platform/chart/PEGraph.h"
#include "platform/serial/FakeSerialPort.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/MesgForm.h"
#include "series/polled/RecordFields.h"
#include "tests/support/Fixtures.h"
#include "tests/unit/polled/Dump71w.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QTableView>
#include <gtest/gtest.h>

namespace maxmin71w {

using series::pt71w::tagLoggRecord;

// One half of a record: the display text is the value's, the prefix empty.
inline TRecord Half(float value, int32_t code, const std::string& time, const std::string& unit) {
    char display[32];
    std::snprintf(display, sizeof display, "%g", value);
    return series::polled::SerialRecordOf(
        series::polled::MakeRecordFields(display, "2", code, time, display, "", unit, value));
}

inline tagLoggRecord Record(float max, float min, int32_t code = 5, const std::string& unit = "V",
                            const std::string& time = "0:00'") {
    return {Half(max, code, time, unit), Half(min, code, time, unit)};
}

// Records of the maxima and minima given, a minute apart.
inline std::vector<tagLoggRecord> Records(const std::vector<float>& maxima, const std::vector<float>& minima) {
    std::vector<tagLoggRecord> records;
    for (std::size_t i = 0; i < maxima.size(); ++i) {
        char time[48];
        std::snprintf(time, sizeof time, "%zu:%02zu'", i / 60, i % 60);
        records.push_back(Record(maxima[i], minima[i], 5, "V", time));
    }
    return records;
}

// At 2400 baud a byte takes about 4.2 ms; the meter starts its dump 100 ms into the RTS raise.
constexpr uint32_t kByteGapMs = 4;
constexpr uint64_t kDumpStartMs = 100;

class MaxMinWindow : public testing::Test {
protected:
    MaxMinWindow() {
        MsgForm = &msgForm;
        dlgGraphLineColor = &lineColors;
        BusyFlag = 0;
        port->SetTimeouts({1, 1, 1500, 0, 1000});
        device->SetResponder([this](serial::FakeDevice& d, const serial::FakeEvent& e) {
            if (e.kind == serial::FakeEvent::Kind::ControlLine && e.line == serial::Line::Rts && e.raised)
                d.FeedAt(d.Now() + kDumpStartMs, dump, kByteGapMs);
            if (e.kind != serial::FakeEvent::Kind::Read) return;
            if (onRead) onRead(reads);
            ++reads;
        });
        form.show();
    }
    ~MaxMinWindow() override {
        form.hide();
        MsgForm = nullptr;
        dlgGraphLineColor = nullptr;
        BusyFlag = 0;
    }

    QString Text(const char* name) const { return form.findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    QAbstractItemModel* Grid() const { return form.StringGrid1->model(); }
    QString Cell(int row, int col) const { return Grid()->index(row, col).data().toString(); }
    std::vector<BoxRecord> Boxes() const { return BoxScript::Shown(); }

    QString WriteFile(const QString& name, const std::vector<tagLoggRecord>& records) {
        const QString path = dir.file(name);
        EXPECT_TRUE(series::pt71w::WriteMaxMinFile(path, records));
        return path;
    }
    void Open(const QString& path) {
        FileDialogScript::Answer(path);
        form.sbtnOpen->Click();
    }
    void OpenRecords(const std::vector<tagLoggRecord>& records) { Open(WriteFile(QStringLiteral("r.mmr"), records)); }
    // The meter's dump of these pairs; Yes to the question before it.
    void Import(const dump71w::Bytes& bytes) {
        dump = bytes;
        reads = 0;
        BoxScript::Answer(IDYES);
        form.sbtnImport->Click();
    }

    // The window holds nothing: as new, or after an import that ended early.
    void ExpectEmpty(const std::string& name) {
        EXPECT_EQ(form.BufferEmpty, 1) << name;
        EXPECT_TRUE(form.MaxMinList.empty()) << name;
        EXPECT_EQ(Grid()->rowCount(), 1) << name;
        EXPECT_EQ(Cell(0, 0), "") << name;
        EXPECT_EQ(form.PEGraph->Points, 200) << name;
        EXPECT_EQ(form.PEGraph->YData[0].At(0), kDefaultNullDataValue) << name;
        for (const char* panel : {"PnlHiTime", "PnlHiReadingData", "PnlLowReadingData", "MaxDataPanel",
                                  "MaxTimePanel", "MinDataPanel", "MinFuncPanel"})
            EXPECT_EQ(Text(panel), "") << name << " " << panel;
        EXPECT_FALSE(form.sbtnSave->isEnabled()) << name;
        EXPECT_TRUE(form.sbtnImport->isEnabled()) << name;
        EXPECT_EQ(BusyFlag, 0) << name;
        EXPECT_FALSE(msgForm.isVisible()) << name;
    }

    ScratchDir dir;
    ScriptedBoxes boxes;
    ScriptedFileDialogs dialogs;
    std::shared_ptr<serial::FakeDevice> device = serial::FakeDevice::Create();
    TPortHandle port = device->Open();
    dump71w::Bytes dump;
    std::function<void(int read)> onRead; // each single-byte read, counted from 0
    int reads = 0;
    TMsgForm msgForm;
    TdlgGraphLineColor lineColors{nullptr, series::pt71w::kLineColorDefaults};
    series::pt71w::TFormImport form{port};
};

} // namespace maxmin71w
