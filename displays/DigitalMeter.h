#pragma once
// The digital meter: the meter's LCD mirrored on the PC, main reading below, sub reading above,
// low-battery lamp. Its display thread is the one consumer of ReadingReadyEvent and wakes the
// analog meter and the comparator after every reading it copies.
#include "displays/MeterWindow.h"
#include "platform/sync/AutoResetEvent.h"
#include "platform/sync/WorkerThread.h"

#include <QColor>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QFrame;
class TDigitalMeterForm;

// What the digital meter of a series looks like apart from the form: the reading's font size,
// trunc(96 / P x DataPanel width x DataFontFactor - 3) for a screen of P pixels an inch, and the
// font of the low-battery lamp (without a colour its text takes the form's).
struct TDigitalMeterLook {
    double DataFontFactor = 0.25;
    const char* LampFont = "MS Sans Serif";
    std::optional<QRgb> LampTextColour;
};

// What the window shows of a reading.
struct TDigitalMeterReading {
    uint32_t MainCode = 0;
    std::string MainMode, MainData, MainUnit, MainFunc;
    std::string SubMode, SubText, SubUnit, SubFunc;
    uint8_t LowBattery = 0;
};

class TDigitalMeterThread : public WorkerThread {
public:
    explicit TDigitalMeterThread(TDigitalMeterForm* form);
    ~TDigitalMeterThread() override;

    // The steps that run in the GUI thread; UpdateDisplay shows Shown.
    void UpdateDisplay();
    void ClearDisplay();

    // The reading shown last; GUI thread only.
    TDigitalMeterReading Shown;
    uint8_t IconToggle = 0;

protected:
    void Execute() override;
    void Wake() override;

private:
    TDigitalMeterReading CopyReading();

    TDigitalMeterForm* form_;
    // The update of the window is posted, not waited for: the thread goes back to the next reading
    // at once, and the window shows the newest one it has when the GUI thread gets to it.
    gui::LatestPost<TDigitalMeterReading> updates_;
};

class TDigitalMeterForm : public TMeterWindow {
    Q_OBJECT
public:
    explicit TDigitalMeterForm(QWidget* parent = nullptr, const TDigitalMeterLook& look = {});
    ~TDigitalMeterForm() override;

    void Dispatch(TMessage& message) override;

    // Blanks the window (GUI thread).
    void ClearDisplay();
    // Stops the display thread (woken and joined); the destructor does it too.
    void FormDestroy();

    const TDigitalMeterLook Look;

    void SetIcon(int id);
    int IconResource = 2; // the icon now shown

    QFrame* PanelLcd;
    QFrame* pnlSubLcd;
    QLabel* pnlLB;
    QLabel* pnlSubAcDc;
    QLabel* SubDataPanel;
    QFrame* pnlMainLcd;
    QLabel* pnlAcDc;
    QLabel* DataPanel;
    QLabel* UnitPanel;
    QLabel* FuncPanel;

    std::unique_ptr<TDigitalMeterThread> DisplayThread;

protected:
    void FormShow() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void MakeBlack();

    void PanelLcdResize();
    void pnlMainLcdResize();
    void pnlSubLcdResize();
    void SubDataPanelResize();
    void pnlSubAcDcResize();
    void pnlLBResize();
    void DataPanelResize();
    void UnitPanelResize();
    void FuncPanelResize();
    void pnlAcDcResize();

    bool iconShown_ = false;
};

extern TDigitalMeterForm* DigitalMeterForm;
