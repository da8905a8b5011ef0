#pragma once
// The analog meter: the main reading as the needle of a moving-coil meter over a scale chosen by the
// measuring function, with a multiplier and unit row and a sign lamp. Drawing goes to a back buffer
// that the paint handler shows, so the inverted (XOR) needle strokes look as they would on screen.
#include "displays/BufferedForm.h"
#include "platform/sync/WorkerThread.h"

#include <QImage>
#include <QPixmap>
#include <cstdint>
#include <memory>
#include <string>

class QFrame;
class QLabel;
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

class TAnalogMeterForm : public TBufferedForm {
    Q_OBJECT
public:
    explicit TAnalogMeterForm(QWidget* parent = nullptr);
    ~TAnalogMeterForm() override;

    void Dispatch(TMessage& message) override;

    void UpdateAnalogMeter();
    void UMNewReading();
    void DrawDial();
    void RedrawMeter();
    void DrawNeedle(double angle);
    void XorNeedle(double angle);
    void MoveNeedle();
    void DrawSign();
    void UpdatePanels();
    // Stops the display thread (woken and joined); the destructor does it too.
    void FormDestroy();

    // The scale picture now drawn: 60, 100 or 200.
    int ScaleResource = 0;
    int SignResource = 0;

    QPixmap FrameBitmap; // the meter's frame, resource 11
    QImage ScaleBitmap;
    QImage SignBitmap;
    double NeedleAngle = 150;
    double OldNeedleAngle = 150;
    uint32_t ShownCode = 5;
    std::unique_ptr<TAnalogMeterThread> DisplayThread;
    int FullScale = 10000;
    int Count = 0;
    int MultiplierExponent = 2;
    uint8_t Minus = 0;
    QString ReadingText;
    QString UnitPanelText;
    QString FuncPanelText;
    uint32_t Code = 5;

    QFrame* Panel1;
    QLabel* MultPanel;
    QLabel* UnitPanel;
    QLabel* FuncPanel;

private:
    void FormCreate();
    void FormPaint() override;
    void RedrawOrSign();
    void LoadSign();
};

extern TAnalogMeterForm* AnalogMeterForm;
