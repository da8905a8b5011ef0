#pragma once
// What a USB program hands the shared windows at its start: each window's part of what its meter
// series differs in, as tables, values and small functions. Every part defaults to the shared code's
// own description, the windows as their own units describe them: a program whose meter needs no
// other hands TSeriesDescription{}, and every other states only what differs, in its series' directory.
#include "displays/AnalogMeter.h"
#include "displays/DigitalMeter.h"
#include "link/OpenInput.h"
#include "recorder/RecorderDescription.h"
#include "shell/Main.h"

struct TSeriesDescription {
    TMainWindowRules MainWindow;
    TDigitalMeterLook DigitalMeter;
    TAnalogMeterRules AnalogMeter;
    TOpenInputTexts ComparatorOpenInput;
    TRecorderDescription Recorder;
};
