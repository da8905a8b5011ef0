#pragma once
// The serial programs' comparator. The poll loop writes the reading's value, code, prefix and unit
// into the fields here and posts UM_NEW_READING while the window is visible and not minimized;
// the limits start from the settings file.
#include "platform/ui/Form.h"

#include <QPixmap>
#include <cstdint>

class QPushButton;

namespace series::streaming {

class TComparatorForm : public TForm {
    Q_OBJECT
public:
    explicit TComparatorForm(QWidget* parent = nullptr);

    void Dispatch(TMessage& message) override;
    void UMNewReading();

    QPixmap FrameBitmap; // the comparator's frame, bitmap resource 12
    QPushButton* bbtnAlart;
    QPushButton* bbtnHiLowLimit;

    double HiLimit = 0;
    double LowLimit = 0;

    // The newest reading, written by the poll loop.
    uint32_t ReadingCode = 0;
    float ReadingValue = 0;
    char ReadingTexts[2][8] = {}; // prefix and unit texts
};

extern TComparatorForm* ComparatorForm;

} // namespace series::streaming
