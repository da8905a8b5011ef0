/*
 * Answers size queries from fixed constants for the frame parts and from the primary screen for
 * width and height. The screen is looked up anew on each call, so nothing is cached. Without a GUI
 * application or a primary screen, the size is 1024 by 768.
 */
#include "platform/ui/SystemMetrics.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// The classic desktop's sizes; the window manager draws its own frame, so these only keep the
// layout arithmetic of the windows as it was.
constexpr int kCaption = 19;
constexpr int kMenu = 19;
constexpr int kBorder = 1;
constexpr int kDialogFrame = 3;
constexpr int kSizingFrame = 4;
constexpr int kFallbackWidth = 1024;
constexpr int kFallbackHeight = 768;

QScreen* Screen() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                        : nullptr;
}

} // namespace

int GetSystemMetrics(SystemMetric metric) {
    switch (metric) {
    case SM_CXSCREEN:
        return ScreenWidth();
    case SM_CYSCREEN:
        return ScreenHeight();
    case SM_CYCAPTION:
        return kCaption;
    case SM_CYMENU:
        return kMenu;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return kDialogFrame;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return kSizingFrame;
    }
    // Reached only by a value outside the enumeration, as each enumerator has its own case.
    return 0;
}

int ScreenWidth() {
    auto* screen = Screen();
    return screen ? screen->geometry().width() : kFallbackWidth;
}

int ScreenHeight() {
    auto* screen = Screen();
    return screen ? screen->geometry().height() : kFallbackHeight;
}

// A screen 1080 high with 1040 available gives 40; without a screen the answer is 0.
int MeasureTaskbarHeight() {
    auto* screen = Screen();
    if (!screen) return 0;
    return std::max(0, screen->geometry().height() - screen->availableGeometry().height());
}
