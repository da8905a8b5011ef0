#include "series/polled/Recorder68.h"

#include "platform/ui/Numbers.h"
#include "records/FixedText.h"
#include "records/SerialRecord.h"

namespace series::polled {

namespace {

// Every file is read as 68-byte records, whatever its name.
constexpr std::span<const streaming::LayoutByName> kNoOtherFiles;

} // namespace

void AppendValueLine(std::string& out, int32_t index, const streaming::TARecord& record) {
    out.append(std::to_string(int64_t{index} + 1)).append(",");
    out.append(FixedText(record.TimeStr)).append(",");
    out.append(FormatNumber("%.7G", record.Value)).append("\r\n");
}

streaming::SerialRecorder Recorder68() {
    streaming::SerialRecorder recorder;
    recorder.Record = &kSerialRecordLayout;
    recorder.DataFileExt = "g51";
    recorder.OpenFilter = "Data Logger files(*.g51)|*.g51|Temporary files(*.TMP)|*.tmp|All files(*.*)|*.*";
    recorder.SaveFilter = "Data Logger files(*.g51)|*.g51";
    recorder.OtherFiles = kNoOtherFiles;
    recorder.TakeSubFields = nullptr;
    recorder.AppendExportLine = AppendValueLine;
    recorder.ViewerSubText = nullptr;
    return recorder;
}

} // namespace series::polled
