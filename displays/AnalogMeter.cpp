/*
 * Turns the latest meter reading into a needle position, a dial scale, a multiplier and panel
 * texts. A display thread waits on an event, copies the shared reading under its lock, then passes
 * the copy to the form in the GUI thread. There UpdateAnalogMeter parses the display text into
 * Count, FullScale and MultiplierExponent, the state that the drawing methods work from. The form
 * starts the thread on creation and stops it on destruction, because the thread holds a plain
 * pointer to the form.
 */
#include "displays/AnalogMeter.h"

#include "displays/DigitalMeter.h"
#include "displays/Gauge.h"
#include "displays/PanelText.h"
#include "link/FunctionCode.h"
#include "link/Globalthreadvaribales.h"
#include "link/LiveReading.h"
#include "platform/ui/Numbers.h"
#include "records/FixedText.h"

#include <QFrame>
#include <QLabel>
#include <climits>
#include <cmath>
#include <cstring>
#include <mutex>

TAnalogMeterForm* AnalogMeterForm = nullptr;

namespace {

constexpr int kScale10 = 100, kScale20 = 200;

// An overload is drawn as 5500 counts on a scale of 5000, 10% past full scale.
constexpr int kOverloadFullScale = 5000, kOverloadCount = 5500;
constexpr int kRestFullScale = 2000, kRestExponent = 2;

// A temperature input without its degree letter.
bool IsBareInput(FunctionCode code) {
    const fc::CodeClass c = fc::Classify(code);
    return c.input != fc::TemperatureInput::None && c.degree == fc::Degree::None;
}

// A count from a power of ten, truncated as the dial needs it and kept inside int.
int Scaled(double factor, int exponent) {
    const double value = std::trunc(factor * std::pow(10.0, exponent));
    // The limit is tested on the double, since casting a value beyond int's range is undefined.
    return value >= INT_MAX ? INT_MAX : static_cast<int>(value);
}

bool IsBlankOrControl(QChar c) {
    return c.unicode() <= ' ';
}

QString TrimRight(QString s) {
    while (!s.isEmpty() && IsBlankOrControl(s.back())) s.chop(1);
    return s;
}

QString Trim(QString s) {
    s = TrimRight(s);
    while (!s.isEmpty() && IsBlankOrControl(s.front())) s.remove(0, 1);
    return s;
}

std::optional<int> DecimalInteger(const QString& text) {
    return ParseInt(text);
}

} // namespace

// ---- the display thread ----

TAnalogMeterThread::TAnalogMeterThread(TAnalogMeterForm* form) : form_(form) {}

// Stops here, while the copied reading that Execute uses still exists; the base destructor would
// run after those members are gone.
TAnalogMeterThread::~TAnalogMeterThread() {
    Stop();
}

void TAnalogMeterThread::Wake() {
    AnalogUpdateEvent.Set();
}

void TAnalogMeterThread::Execute() {
    while (!Terminated()) {
        AnalogUpdateEvent.Wait();
        // The event may have been set to end the thread rather than to announce a reading.
        if (Terminated()) break;
        {
            // The lock covers only the copying, so the reading stays consistent and the drawing
            // runs without holding it.
            std::lock_guard lock(ReadingLock);
            MainMinus = LiveReading.MainMinus;
            MainText = std::string(FixedText(LiveReading.MainText));
            MainUnit = std::string(FixedText(LiveReading.MainUnit));
            MainFunc = std::string(FixedText(LiveReading.MainFunc));
            MainCode = LiveReading.MainCode;
        }
        // The window's state and the link are read in the GUI thread, where they change: a reading
        // copied just before the link went down must not undo the rest that unlinking showed.
        Synchronize([this] {
            if (IsLinked() && form_->isVisible() && !form_->IsMinimized()) UpdateDisplay();
        });
    }
}

void TAnalogMeterThread::UpdateDisplay() {
    form_->Minus = MainMinus;
    form_->ReadingText = Latin1Text(MainText);
    form_->UnitPanelText = Latin1Text(MainUnit);
    form_->FuncPanelText = Latin1Text(MainFunc);
    form_->Code = MainCode;
    form_->UpdateAnalogMeter();
}

// ---- the window ----

TAnalogMeterForm::TAnalogMeterForm(QWidget* parent, const TAnalogMeterRules& rules)
    : TAnalogMeterFace(DigitalMeterForm, parent), Rules(rules) {
    FormCreate();
}

TAnalogMeterForm::~TAnalogMeterForm() {
    FormDestroy();
}

void TAnalogMeterForm::FormCreate() {
    DisplayThread = std::make_unique<TAnalogMeterThread>(this);
    DisplayThread->Start();
}

// Must run while the form is still whole, as the thread's GUI step reads and writes its members.
void TAnalogMeterForm::FormDestroy() {
    if (DisplayThread) DisplayThread->Stop();
}

void TAnalogMeterForm::UpdateAnalogMeter() {
    QString s = ReadingText;
    if (s.contains('L'))
        s = TrimRight(s);
    else if (Minus)
        s = QStringLiteral("-") + Trim(s.mid(1));
    else
        s = Trim(s);
    // Drops the sign position: the "-" put on above, or the first character of a text with an L.
    if (Minus) s = s.mid(1); // the sign lamp alone shows the sign

    QString t = s;
    int e = static_cast<int>(s.size()) - 1;
    if (const auto point = s.indexOf('.'); point >= 0) {
        t.remove(point, 1);
        // The exponent is the number of digits before the point, less one: "12.34" gives the
        // digits 1234 and exponent 1. Without a point, the whole length counts.
        e = static_cast<int>(point) - 1;
    }
    t = Trim(t);
    const int n = static_cast<int>(t.size());

    // Full scale follows the digit count, leading zeros included: with a FullScaleDigit of 4,
    // "1.234" has n = 4 and gives 1234 of 4000, while a decade code gives 1234 of 10000.
    if (const auto count = DecimalInteger(t)) {
        Count = *count;
        MultiplierExponent = e;
        if (fc::IsAnyOf(Code, Rules.DecadeCodes))
            FullScale = Scaled(1, n);
        else if (fc::Is(Code, fc::kFarad))
            FullScale = MultiplierExponent == 3 ? Scaled(1, n) : Scaled(Rules.FullScaleDigit, n - 1);
        else if (IsBareInput(Code)) {
            FullScale = Scaled(2, n + Rules.TemperatureInputShift);
            MultiplierExponent = e - 1;
        } else
            FullScale = Scaled(Rules.FullScaleDigit, n - 1);
    } else if (t.contains('L')) {
        FullScale = kOverloadFullScale;
        Count = kOverloadCount;
        MultiplierExponent = e;
    } else {
        // The degree letter was counted in e, hence the e - 1 below: "25C" leaves 25 with exponent
        // 1.
        if (t.contains('C') || t.contains('F')) t.chop(1);
        const int degreeScale = static_cast<int>(t.size()) + Rules.DegreeDigitsShift;
        if (const auto digits = DecimalInteger(t)) {
            Count = *digits;
            MultiplierExponent = e - 1;
            FullScale = Scaled(2, degreeScale);
        } else if (fc::IsInputDegree(Code)) {
            if (t == Latin1Text(Rules.OpenInput.Above)) {
                FullScale = Scaled(2, degreeScale);
                MultiplierExponent = e + Rules.OpenInputExponentShift;
                // Puts the needle 10% past full scale, as for an overload.
                Count = FullScale / 10 + FullScale;
            } else {
                Count = 0;
                FullScale = kRestFullScale;
                MultiplierExponent = kRestExponent;
            }
        } else {
            // FullScale and MultiplierExponent keep the values of the previous reading.
            Count = 0;
        }
    }

    ShowReading(Code, Minus);
}

// Returns the needle to zero on a scale of 2000 and blanks the panels; Code and Minus stay, so the
// dial is still chosen by the last function.
void TAnalogMeterForm::UMNewReading() {
    FullScale = Scaled(2, 3);
    MultiplierExponent = kRestExponent;
    Count = 0;
    UnitPanelText.clear();
    FuncPanelText.clear();
    ShowReading(Code, Minus);
}

void TAnalogMeterForm::DrawDial() {
    // The farad test matches the one in UpdateAnalogMeter that makes full scale a power of ten;
    // change both together, or needle and dial disagree.
    if (fc::IsAnyOf(Code, Rules.Scale10Codes) || (fc::Is(Code, fc::kFarad) && MultiplierExponent == 3))
        DrawScale(kScale10);
    else if (fc::IsTemperature(Code))
        DrawScale(kScale20);
    else
        DrawScale(Rules.DefaultScale);
}

void TAnalogMeterForm::RedrawMeter() {
    RedrawMeterFor(Code);
}

void TAnalogMeterForm::MoveNeedle() {
    OldNeedleAngle = NeedleAngle;
    SwingNeedleTo(AnalogNeedleAngle(static_cast<double>(Count), FullScale));
}

void TAnalogMeterForm::DrawSign() {
    DrawLamp(Minus);
}

void TAnalogMeterForm::UpdatePanels() {
    const QString mult = MultiplierText(MultiplierExponent);
    if (MultPanel->text() != mult) MultPanel->setText(mult);
    SetPanelFont(UnitPanel, QString::fromLatin1(kPanelFont));
    UnitPanel->setAlignment(Qt::AlignCenter);
    SetPanelText(UnitPanel, UnitPanelText);
    // Set on each update, so that the symbol font of an ohm reading doesn't carry over to the next
    // function.
    SetPanelFont(FuncPanel, QString::fromLatin1(kPanelFont));
    FuncPanel->setAlignment(Qt::AlignCenter);
    if (fc::IsInputDegree(Code))
        FuncPanelText =
            fc::Classify(Code).degree == fc::Degree::Celsius ? QStringLiteral("C") : QStringLiteral("F");
    if (fc::IsOhm(Code)) SetPanelFont(FuncPanel, QString::fromLatin1(kSymbolFont));
    SetPanelText(FuncPanel, FuncPanelText);
}
