#pragma once
// What a series' recorder, its files, its exports and its graph viewer differ in. The defaults are
// the recorder as its own windows describe it, which is the 6434w program's.
#include "recorder/ExportChoices.h"
#include "recorder/SampleValue.h"
#include "recorder/TextExport.h"
#include "records/Records.h"

struct TRecorderDescription {
    TSampleRules Sampling;
    TRecordLayouts Records = kRecordLayouts;
    // The import of the meter memory: the recorder's button and File menu item, and its window.
    bool MeterMemoryImport = true;
    // The chart's grid: dotted, or the thin grid the chart starts with.
    bool DottedGrid = true;
    // Whether the cursor readout's Y-axis label puts an empty unit text in brackets.
    bool AxisEmptyUnitInBrackets = true;
    // The Export command's presets, and the page scope that File checks for a text export.
    TPageScope ExportScope = TPageScope::ThisPage;
    const char* ExportFileName = "";
    TPageScope TextFileScope = TPageScope::ThisPage;
    TSubColumns TextSubColumns = TSubColumns::DegreeRules;
    // What the graph viewer's export hint shows before its text.
    const char* ViewerExportHintPrefix = "";
};
