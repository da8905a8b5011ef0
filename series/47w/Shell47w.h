#pragma once
// The 47w program's main window: as the shared one, with the 47w acquisition thread, and an unlink
// that leaves the analog meter and the comparator to their rest message, so that a hidden or
// minimized one keeps its last reading until its next update. The build's model-name strings
// ("Pt47w", "RVLN-9U") and its version ("Ver 6.0.0.3s") are in resources/47w/strings.txt.
#include "series/47w/Thread_QV47w.h"
#include "shell/Main.h"

namespace series::pt47w {

inline constexpr TMainWindowRules kMainWindow{
    .NewAcquisitionThread = NewAcquisitionThread<T47wThread>,
    .UnlinkRestsHiddenDisplays = false,
};

} // namespace series::pt47w
