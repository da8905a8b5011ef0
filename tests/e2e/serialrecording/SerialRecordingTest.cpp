// The whole 94w/95w program against the emulated meter, recorded, saved, reopened and exported.
#include "RecordingRun.h"

#include "series/streaming/94w95w/Program94w95w.h"

namespace series::streaming {
namespace {

TEST(SerialRecording, ARecordingIsSavedReopenedAndExportedAndItsTemporaryFileGoesAtExit) {
    RunRecording({serialemu::MeterKind::Pt94w95w, pt94w95w::Description(pt94w95w::kModelPt94wPt95w),
                  "reading main=1.234 sub=16.00 code=0x5 hz\nhold\n", "1.234", "V", 96, 1.234f, "16.00",
                  "1.234V,16.00 Hz", "1.234V,16.00 Hz"});
}

} // namespace
} // namespace series::streaming
