#include "series/polled/Recorder68.h"

#include "records/FixedText.h"
#include "records/SerialRecord.h"

namespace series::polled {

namespace {

// Every file is read as 68-byte records, whatever its name.
constexpr std::span<const streaming::LayoutByName> kNoOtherFiles;

} // namespace

streaming::SerialRecorder Recorder68() {
    streaming::SerialRecorder recorder;
    recorder.Record = &kSerialRecordLayout;
    recorder.DataFileExt = "g51";
    recorder.OpenFilter = "Data Logger files(*.g51)|*.g51|Temporary files(*.TMP)|*.tmp|All files(*.*)|*.*";
    recorder.SaveFilter = "Data Logger files(*.g51)|*.g51";
    recorder.OtherFiles = kNoOtherFiles;
    recorder.TakeSubFields = nullptr;
    // The 39w and 73w programs' line; a 68-byte record has no sub text, so it has three fields.
    recorder.AppendExportLine = streaming::AppendSubTextLine;
    recorder.ViewerSubText = nullptr;
    recorder.DottedGrid = false;
    return recorder;
}

} // namespace series::polled
