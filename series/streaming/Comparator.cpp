#include "series/streaming/Comparator.h"

#include "displays/Pictures.h"
#include "platform/ui/StringTable.h"
#include "shell/Globalvar.h"

#include <QPushButton>

namespace series::streaming {

TComparatorForm* ComparatorForm = nullptr;

namespace {

constexpr int kCaptionId = 102;
constexpr int kIconId = 5;
constexpr int kFrameId = 12;
constexpr int kButtonHeight = 25;

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int top, int width) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(0, top, width, kButtonHeight);
    return button;
}

} // namespace

TComparatorForm::TComparatorForm(QWidget* parent) : TForm(QStringLiteral("ComparatorForm"), parent) {
    setWindowTitle(LoadStr(kCaptionId));
    setWindowIcon(LoadIconResource(kIconId));
    FrameBitmap = QPixmap::fromImage(LoadBitmapResource(kFrameId));
    bbtnAlart = MakeButton(this, "bbtnAlart", QStringLiteral("OFF"), FrameBitmap.height(), FrameBitmap.width());
    bbtnHiLowLimit = MakeButton(this, "bbtnHiLowLimit", QString(), FrameBitmap.height() + kButtonHeight,
                                FrameBitmap.width());
    resize(FrameBitmap.width(), FrameBitmap.height() + 2 * kButtonHeight);
    HiLimit = fHiLimit;
    LowLimit = fLowLimit;
}

void TComparatorForm::Dispatch(TMessage& message) {
    if (message.Msg == UM_NEW_READING) {
        UMNewReading();
        return;
    }
    TForm::Dispatch(message);
}

void TComparatorForm::UMNewReading() {}

} // namespace series::streaming
