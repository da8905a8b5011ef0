#include "displays/MeterWindow.h"

#include "platform/ui/SystemMetrics.h"
#include "shell/MainStrip.h"

#include <QCloseEvent>
#include <QEvent>

TMeterWindow::MinMaxInfo TMeterWindow::WMGetMinMaxInfo() const {
    const int mainHeight = MainWindowHeight();
    const int sw = ScreenWidth();
    const int sh = ScreenHeight();
    return {QPoint(0, mainHeight), QSize(sw, sh - mainHeight), QSize(sw / 4, (sh - mainHeight) / 4)};
}

void TMeterWindow::PlaceUnderMainWindow() {
    const int mainHeight = MainWindowHeight();
    SetBounds(0, mainHeight, ScreenWidth() / 4, (ScreenHeight() - mainHeight) / 4);
    const auto limits = WMGetMinMaxInfo();
    const int frame = GetSystemMetrics(SM_CXFRAME);
    setMinimumSize(std::max(1, limits.minTrackSize.width() - 2 * frame),
                   std::max(1, limits.minTrackSize.height() - 2 * frame - GetSystemMetrics(SM_CYCAPTION)));
}

void TMeterWindow::closeEvent(QCloseEvent* event) {
    // A close from the window system is the user's; the application's own (at its end) is not.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    TForm::closeEvent(event);
}

void TMeterWindow::changeEvent(QEvent* event) {
    TForm::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMaximized()) {
        const auto limits = WMGetMinMaxInfo();
        SetBounds(limits.maxPosition.x(), limits.maxPosition.y(), limits.maxSize.width(),
                  limits.maxSize.height());
    }
}
