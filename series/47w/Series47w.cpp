/*
 * Gathers the constants of the 47w headers into the one description that stands for this program.
 */
#include "series/47w/Series47w.h"

#include "series/47w/Chart47w.h"
#include "series/47w/Displays47w.h"
#include "series/47w/Files47w.h"
#include "series/47w/Recorder47w.h"
#include "series/47w/Records47w.h"
#include "series/47w/Shell47w.h"

namespace series::pt47w {

const TSeriesDescription& Series() {
    // Static, so the returned reference stays valid after the call, and constexpr, so every value
    // named here must be known at compile time. The designators must keep the order in which
    // TSeriesDescription declares its members.
    static constexpr TSeriesDescription kSeries{
        .MainWindow = kMainWindow,
        .DigitalMeter = kDigitalMeter,
        .AnalogMeter = kAnalogMeter,
        .ComparatorOpenInput = kMainOpenInput,
        .Recorder =
            {
                .Sampling = kSampling,
                .Records = kRecordLayouts,
                .MeterMemoryImport = kMeterMemoryImport,
                .AxisEmptyUnitInBrackets = kAxisEmptyUnitInBrackets,
                .ExportScope = kExportScope,
                .ExportFileName = kExportFileName,
                .TextFileScope = kTextFileScope,
                .TextSubColumns = kTextSubColumns,
                .ViewerExportHintPrefix = kViewerExportHintPrefix,
            },
    };
    return kSeries;
}

} // namespace series::pt47w
