#pragma once
// The polled programs' recorder: the serial recorder on the plain 68-byte reading record. Samples,
// the temporary file and the ".g51" files hold 68-byte records, every file opens as such records,
// a sample takes no sub fields, the text export writes number, time and value, the graph viewer
// has no sub panels and the chart keeps its thin grid. Each program adds its overload substitutes
// and its import.
#include "series/streaming/SerialRecorder.h"

namespace series::polled {

streaming::SerialRecorder Recorder68();

} // namespace series::polled
