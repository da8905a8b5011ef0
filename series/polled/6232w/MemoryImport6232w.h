#pragma once
// The 6232w recorder's import of the meter's logging memory: the link is stopped, the model and
// the user are asked, the recorder is cleared, and under the progress window the memory is read
// block by block, decoded record by record and loaded into the recorder as if just logged. Abort
// on the progress window is seen at the next byte or record; an import aborted or failed after
// the recorder was cleared leaves it empty.
namespace series::streaming {
class TGraphicalForm;
}

namespace series::pt6232w {

void ImportMeterMemory(streaming::TGraphicalForm& recorder);

} // namespace series::pt6232w
