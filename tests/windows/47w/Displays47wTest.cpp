// The 47w live displays, fed the way the acquisition thread feeds them: the analog meter's scales and
// full scales, the comparator's open-input texts, the digital meter's reading font and lamp.
#include "series/47w/Displays47w.h"
#include "displays/AnalogMeter.h"
#include "displays/Comparator.h"
#include "displays/DigitalMeter.h"
#include "displays/PanelText.h"
#include "link/Globalthreadvaribales.h"
#include "tests/support/Fixtures.h"
#include "tests/windows/displays/Readings.h"

#include <QLabel>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {
using namespace series::pt47w;

// Owns the three displays over the shared link state. Linked is set before they are built and
// cleared after they are gone, and the limits 0 and 100 are the base of the comparator values
// expected below.
class Displays47w : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLinkEvents();
        SetLinked(true);
        digital = std::make_unique<TDigitalMeterForm>(nullptr, kDigitalMeter);
        analog = std::make_unique<TAnalogMeterForm>(nullptr, kAnalogMeter);
        comparator = std::make_unique<TComparatorForm>(nullptr, kMainOpenInput);
        comparator->HiLimit = 100;
        comparator->LowLimit = 0;
        comparator->show();
    }
    void TearDown() override {
        digital.reset();
        analog.reset();
        comparator.reset();
        SetLinked(false);
    }
    // Publishes a reading and waits until both gauges have taken it.
    void Show(const char* text, uint32_t code) {
        Reading r{text, "0", code};
        // The counter gives Show something to wait for: without a new unit, the analog meter's
        // condition could already hold from the reading before, and the checks would see old
        // values.
        r.unit = "u" + std::to_string(++serial); // every reading differs from the last
        Publish(r);
        // The gauges may take a reading after Publish has returned, so poll. Show has to return
        // void for ASSERT_TRUE, which on a timeout leaves Show but not the calling test.
        ASSERT_TRUE(WaitUntil([&] {
            return analog->UnitPanelText == QString::fromStdString(r.unit) &&
                   comparator->DataText == QString::fromLatin1(text) && comparator->Code == code;
        })) << text;
    }
    // Found by object name, so the label must keep the name MultPanel.
    QString Multiplier() { return PanelText(analog->findChild<QLabel*>(QStringLiteral("MultPanel"))); }

    int serial = 0;
    std::unique_ptr<TDigitalMeterForm> digital;
    std::unique_ptr<TAnalogMeterForm> analog;
    std::unique_ptr<TComparatorForm> comparator;
};

TEST_F(Displays47w, AnalogMeterScalesAndFullScales) {
    struct Case {
        uint32_t code;
        const char* text;
        int fullScale, count, exponent;
        double angle;
        int scale;
        const char* multiplier;
    };
    // Count is the digits without the point, the multiplier is ten to the exponent, and the needle
    // falls from 150 degrees by 120 over the full scale: 1234 of 5000 gives 150 - 1234 / 5000 *
    // 120 = 120.384. The row with 22000 of 20000 would come to 18 but expects the needle held at
    // 25.
    const Case cases[] = {
        {6, "1.234", 5000, 1234, 0, 120.384, 50, "x1"},
        {4, "1.234", 5000, 1234, 0, 120.384, 50, "x1"},
        {128, "12.34", 5000, 1234, 1, 120.384, 50, "x10"},
        {8, "123.4", 5000, 1234, 2, 120.384, 50, "x100"},
        {8, "1234.", 10000, 1234, 3, 135.192, 100, "x1000"},
        {1024, "99.99", 10000, 9999, 1, 30.012, 100, "x10"},
        {8320, "12.34", 10000, 1234, 1, 135.192, 100, "x10"},
        {16384, "25.4", 2000, 254, 0, 134.76, 200, "x1"},
        {32800, "025.0C", 2000, 250, 1, 135, 200, "x10"},
        {32800, "-----C", 20000, 22000, 2, 25, 200, "x100"},
        {32800, "---C", 2000, 0, 2, 150, 200, "x100"},
    };
    for (const Case& c : cases) {
        Show(c.text, c.code);
        EXPECT_EQ(analog->FullScale, c.fullScale) << c.text;
        EXPECT_EQ(analog->Count, c.count) << c.text;
        EXPECT_EQ(analog->MultiplierExponent, c.exponent) << c.text;
        EXPECT_NEAR(analog->NeedleAngle, c.angle, 1e-9) << c.text;
        EXPECT_EQ(analog->ScaleResource, c.scale) << c.text;
        EXPECT_EQ(Multiplier(), c.multiplier) << c.text;
    }
    EXPECT_EQ(analog->ScaleBitmap.size(), QSize(180, 62)) << "the 0 to 5 scale picture";
}

TEST_F(Displays47w, ComparatorOpenInputsFillTheSixDigits) {
    struct Case {
        const char* text;
        float value;
    };
    // Five dashes give 50 above HiLimit, six give 50 below LowLimit, and three or four give the
    // middle between the limits.
    for (const Case& c : {Case{"-----C", 150}, Case{"------C", -50}, Case{"---C", 50}, Case{"----C", 50}}) {
        Show(c.text, 32800);
        EXPECT_FLOAT_EQ(comparator->Value, c.value) << c.text;
    }
}

TEST_F(Displays47w, DigitalMeterReadingFontAndLamp) {
    QLabel* lamp = digital->pnlLB;
    EXPECT_EQ(lamp->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(lamp->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    Reading low{"1.23456", "0", 6};
    low.lowBattery = true;
    Publish(low);
    ASSERT_TRUE(WaitUntil([&] { return lamp->text() == QStringLiteral("LB"); }));
    EXPECT_EQ(lamp->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(lamp->palette().color(QPalette::WindowText), QColor(Qt::yellow));

    for (int width : {400, 800}) {
        digital->resize(width, digital->height());
        QLabel* data = digital->DataPanel;
        // Starting with 96.0 keeps the whole product in floating point; the fraction is dropped
        // only at the end. At 96 dpi a label 361 wide gives 80.22 - 3 = 77.22, so 77 points.
        const double size = 96.0 / data->logicalDpiY() * data->width() * 2 / 9 - 3;
        EXPECT_EQ(data->font().pointSize(), static_cast<int>(std::trunc(size))) << width;
    }
}

} // namespace
