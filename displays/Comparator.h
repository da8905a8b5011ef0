#pragma once
// The comparator: the main reading judged against an upper and a lower limit on an NG-GO-NG gauge,
// with both limits shown and, when the alarm is on, a high tone above the upper limit and a low one
// below the lower. Drawing goes to a back buffer that the paint handler shows.
#include "displays/BufferedForm.h"
#include "link/OpenInput.h"
#include "platform/sync/WorkerThread.h"

#include <QImage>
#include <QPixmap>
#include <cstdint>
#include <memory>
#include <string>

class QFrame;
class QLabel;
class QPushButton;
class TComparatorForm;

class TComparatorThread : public WorkerThread {
public:
    explicit TComparatorThread(TComparatorForm* form);
    ~TComparatorThread() override;

    void UpdateDisplay(); // GUI thread

    uint8_t MainMinus = 0;
    std::string MainData, MainExponent;
    uint32_t MainCode = 0;

protected:
    void Execute() override;
    void Wake() override;

private:
    TComparatorForm* form_;
};

// The alarm tones through the platform's tone output.
void SpeakerTone(int frequency, int duration);

class TComparatorForm : public TBufferedForm {
    Q_OBJECT
public:
    // openInput: the texts of an open temperature input, which stand beyond the limits.
    explicit TComparatorForm(QWidget* parent = nullptr, const TOpenInputTexts& openInput = {});
    ~TComparatorForm() override;

    void Dispatch(TMessage& message) override;

    void UpdateComparator();
    void UMNewReading();
    void MoveNeedle();
    void DrawNeedle(double angle);
    void XorNeedle(double angle);
    void ShowLimitUnits();
    void bbtnAlartClick();
    void bbtnHiLowLimitClick();
    // Stops the display thread (woken and joined); the destructor does it too.
    void FormDestroy();

    const TOpenInputTexts OpenInput;

    // The limits the user set; taken from the settings when the window is created.
    double HiLimit = 0;
    double LowLimit = 0;

    double NeedleAngle = 90;
    double OldNeedleAngle = 90;
    uint8_t AlarmOn = 0;
    std::unique_ptr<TComparatorThread> DisplayThread;
    QPixmap FrameBitmap; // resource 12
    QImage ArcBitmap;    // resource 16
    uint32_t Code = 0;
    float Value = 0;
    QString LimitPrefix;
    QString LimitUnit;
    uint8_t Minus = 0;
    QString DataText;
    QString ExponentText;
    QString UnitString;

    QPushButton* bbtnAlart;
    QPushButton* bbtnHiLowLimit;
    QFrame* Panel1;
    QLabel* HiLimitPanel;
    QLabel* HiUnitPanel;
    QLabel* HiFuncPanel;
    QFrame* Panel2;
    QLabel* LowLimitPanel;
    QLabel* LowUnitPanel;
    QLabel* LowFuncPanel;

private:
    void FormCreate();
    void FormPaint() override;
    void ShowLimits();
    QPoint ArcPosition() const;
};

extern TComparatorForm* ComparatorForm;
