#pragma once
// The analog meter: the main reading as the needle of a moving-coil meter over a scale chosen by the
// measuring function, with a multiplier and unit row and a sign lamp. Its display thread turns each
// reading's digit text into a count against a full scale.
#include "displays/AnalogMeterFace.h"
#include "platform/sync/WorkerThread.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <string>

class TAnalogMeterForm;

class TAnalogMeterThread : public WorkerThread {
public:
    explicit TAnalogMeterThread(TAnalogMeterForm* form);
    ~TAnalogMeterThread() override;

    void UpdateDisplay(); // GUI thread

    uint8_t MainMinus = 0;
    std::string MainText, MainUnit, MainFunc;
    uint32_t MainCode = 0;

protected:
    void Execute() override;
    void Wake() override;

private:
    TAnalogMeterForm* form_;
};

class TAnalogMeterForm : public TAnalogMeterFace {
    Q_OBJECT
public:
    explicit TAnalogMeterForm(QWidget* parent = nullptr);
    ~TAnalogMeterForm() override;

    void UpdateAnalogMeter();
    // The needle to rest.
    void UMNewReading() override;
    // The scale by the code: 60, 100 or 200.
    void DrawDial() override;
    void RedrawMeter();
    void MoveNeedle() override;
    void DrawSign() override;
    void UpdatePanels() override;
    // Stops the display thread (woken and joined); the destructor does it too.
    void FormDestroy();

    double OldNeedleAngle = 150;
    std::unique_ptr<TAnalogMeterThread> DisplayThread;
    int FullScale = 10000;
    int Count = 0;
    int MultiplierExponent = 2;
    uint8_t Minus = 0;
    QString ReadingText;
    QString UnitPanelText;
    QString FuncPanelText;
    uint32_t Code = 5;

private:
    void FormCreate();
};

extern TAnalogMeterForm* AnalogMeterForm;
