#pragma once
// Frame, caption and menu sizes and the screen, in one place, so geometry formulas read as written.

enum SystemMetric {
    SM_CXSCREEN,
    SM_CYSCREEN,
    SM_CYCAPTION,
    SM_CYMENU,
    SM_CXBORDER,
    SM_CYBORDER,
    SM_CXDLGFRAME,
    SM_CYDLGFRAME,
    SM_CXFRAME,
    SM_CYFRAME,
};

int GetSystemMetrics(SystemMetric metric);
int ScreenWidth();
int ScreenHeight();
// Height of the desktop's panels that windows must leave free: screen height minus available height.
int MeasureTaskbarHeight();
