#pragma once
// The program's windows from a fresh start in a scratch directory, with the link flags and the live
// reading set by the test as the acquisition thread would set them.
#include "link/Globalthreadvaribales.h"
#include "link/LiveReading.h"
#include "platform/chart/PEGraph.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/DlgOption.h"
#include "recorder/Globalvar.h"
#include "recorder/GraphicalRecord.h"
#include "records/FixedText.h"
#include "shell/Globalvar.h"
#include "shell/Startup.h"
#include "tests/support/Fixtures.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        InputScript::Start();
        CreateProgramWindows();
        form = GraphicalForm;
        SetLinked(false);
        SetAlive(false);
    }
    void TearDown() override {
        if (GraphicalForm != nullptr) DestroyProgramWindows();
        SetLinked(false);
        SetAlive(false);
        {
            std::lock_guard lock(ReadingLock);
            LiveReading = TLiveReading{};
        }
        InputScript::Stop();
    }

    template <typename T> T* Find(const char* name) {
        auto* found = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    TSpeedButton* Button(const char* name) { return Find<TSpeedButton>(name); }
    QAction* Item(const char* name) { return Find<QAction>(name); }

    // A reading as the acquisition thread publishes it.
    static void Publish(const char* data, const char* exponent, uint32_t code, const char* func = "V",
                        const char* unit = "", bool minus = false) {
        std::lock_guard lock(ReadingLock);
        LiveReading = TLiveReading{};
        LiveReading.MainData = data;
        LiveReading.MainExponent = exponent;
        LiveReading.MainCodeFull = code;
        LiveReading.MainMinus = minus ? 1 : 0;
        LiveReading.LowBattery = (code & 0x80000000u) != 0 ? 1 : 0;
        SetFixedText(LiveReading.MainText, data);
        SetFixedText(LiveReading.MainUnit, unit);
        SetFixedText(LiveReading.MainFunc, func);
        LiveReading.SubExponent = "0";
    }

    // Makes the recorder manual through its interval dialog, as the user does.
    void ChooseManualMode() {
        QTimer::singleShot(0, [] {
            DialogOption->rbtnManual->click();
            DialogOption->btnOk->click();
        });
        Button("sbtnOption")->Click();
        ASSERT_TRUE(form->ManualMode);
    }

    // Takes one sample by hand of the reading published now.
    void ManualSample(const char* data, const char* exponent = "0", uint32_t code = 6) {
        Publish(data, exponent, code);
        Button("sbtnManualLogging")->Click();
    }

    float PointValue(int point) { return form->PEGraph->YData[0].At(point); }
    QString PointLabel(int point) { return form->PEGraph->PointLabels.At(point); }

    ScratchDir dir_;
    ScriptedBoxes boxes_;
    TGraphicalForm* form = nullptr;
};
