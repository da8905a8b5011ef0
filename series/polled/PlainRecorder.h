#pragma once
// The serial recorder on the plain 68-byte reading record, as the polled programs and the programs
// of the framed cable keep it: every sample, temporary file and data-logger file is of 68-byte
// records, the data-logger files are ".g51" files, any file opens as 68-byte records, a text
// export line is number, time and value, a sample takes no sub fields and the cursor readout has
// no PF panel; the import button is shown and the chart keeps its thin grid. What plots for an
// overload is each program's own.
#include "series/streaming/SerialRecorder.h"

#include <span>

namespace series::polled {

streaming::SerialRecorder PlainRecorder(std::span<const streaming::OverloadRow> overloads);

} // namespace series::polled
