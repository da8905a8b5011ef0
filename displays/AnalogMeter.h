#pragma once
// The analog meter: the main reading as the needle of a moving-coil meter over a scale chosen by the
// measuring function, with a multiplier and unit row and a sign lamp. Its display thread turns each
// reading's digit text into a count against a full scale.
#include "displays/AnalogMeterFace.h"
#include "link/FunctionCode.h"
#include "link/OpenInput.h"
#include "platform/sync/WorkerThread.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

class TAnalogMeterForm;

namespace analog_meter {
inline constexpr FunctionCode kDecadeCodes[] = {fc::kAcVolt,  fc::kDcVolt,  fc::kAcDcVolt, fc::kHertz,
                                                fc::kPercent, fc::kSiemens, fc::kDecibel,  fc::kOhmDecibel};
inline constexpr FunctionCode kScale10Codes[] = {fc::kAcVolt, fc::kDcVolt,  fc::kAcDcVolt, fc::kVoltAmpere,
                                                 fc::kHertz,  fc::kPercent, fc::kSiemens,  fc::kDecibel};
} // namespace analog_meter

// How a series' readings stand on the dial. Farads count as a decade code, and draw the 0 to 10 scale,
// while their multiplier is 10^3; temperatures draw the 0 to 20 scale.
struct TAnalogMeterRules {
    // The scale picture of the codes drawn neither on 0 to 10 nor on 0 to 20.
    int DefaultScale = 60;
    std::span<const FunctionCode> Scale10Codes = analog_meter::kScale10Codes;
    // An integer reading of n digits has a full scale of 10^n under these codes, else
    // FullScaleDigit x 10^(n - 1).
    std::span<const FunctionCode> DecadeCodes = analog_meter::kDecadeCodes;
    int FullScaleDigit = 6;
    // Temperatures of n digits: 2 x 10^(n + TemperatureInputShift) for an integer under a bare T1,
    // T2 or T1-T2 code; 2 x 10^(n + DegreeDigitsShift) once the degree letter is dropped, and for
    // an open input.
    int TemperatureInputShift = -1;
    int DegreeDigitsShift = 0;
    // The open input of a temperature reading and its multiplier: E + OpenInputExponentShift.
    TOpenInputTexts OpenInput;
    int OpenInputExponentShift = -1;
};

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
    explicit TAnalogMeterForm(QWidget* parent = nullptr, const TAnalogMeterRules& rules = {});
    ~TAnalogMeterForm() override;

    void UpdateAnalogMeter();
    // The needle to rest.
    void UMNewReading() override;
    // The scale by the code: the default scale, 100 or 200.
    void DrawDial() override;
    void RedrawMeter();
    void MoveNeedle() override;
    void DrawSign() override;
    void UpdatePanels() override;
    // Stops the display thread (woken and joined); the destructor does it too.
    void FormDestroy();

    const TAnalogMeterRules Rules;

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
