#include "displays/MeterWindow.h"

#include "platform/ui/SystemMetrics.h"
#include "shell/MainStrip.h"

#include <QCloseEvent>

std::optional<TMinMaxInfo> TMeterWindow::WMGetMinMaxInfo() const {
    const int mainHeight = MainWindowHeight();
    const int sw = ScreenWidth();
    const int sh = ScreenHeight();
    return TMinMaxInfo{QPoint(0, mainHeight), QSize(sw, sh - mainHeight),
                       QSize(sw / 4, (sh - mainHeight) / 4)};
}

void TMeterWindow::PlaceUnderMainWindow() {
    SetSingleBorder();
    const int mainHeight = MainWindowHeight();
    SetBounds(0, mainHeight, ScreenWidth() / 4, (ScreenHeight() - mainHeight) / 4);
}

void TMeterWindow::closeEvent(QCloseEvent* event) {
    // A close from the window system is the user's; the application's own (at its end) is not.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    TForm::closeEvent(event);
}
