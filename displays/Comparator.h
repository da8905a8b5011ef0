#pragma once
// The comparator: the main reading judged against an upper and a lower limit on an NG-GO-NG gauge,
// with both limits shown and, when the alarm is on, a high tone above the upper limit and a low one
// below the lower. Drawing goes to a back buffer that the paint handler shows.
#include "displays/ComparatorFace.h"
#include "link/OpenInput.h"
#include "platform/sync/WorkerThread.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <string>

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

class TComparatorForm : public TComparatorFace {
    Q_OBJECT
public:
    // openInput: the texts of an open temperature input, which stand beyond the limits.
    explicit TComparatorForm(QWidget* parent = nullptr, const TOpenInputTexts& openInput = {});
    ~TComparatorForm() override;

    void UpdateComparator();
    // The value to the middle of the limits and the needle with it.
    void UMNewReading() override;
    void MoveNeedle();
    void ShowLimitUnits();
    void bbtnHiLowLimitClick() override;
    // Stops the display thread (woken and joined); the destructor does it too.
    void FormDestroy();

    const TOpenInputTexts OpenInput;

    double OldNeedleAngle = 90;
    std::unique_ptr<TComparatorThread> DisplayThread;
    uint32_t Code = 0;
    float Value = 0;
    QString LimitPrefix;
    QString LimitUnit;
    uint8_t Minus = 0;
    QString DataText;
    QString ExponentText;
    QString UnitString;

private:
    void FormCreate();
    void FormPaint() override;
};

extern TComparatorForm* ComparatorForm;
