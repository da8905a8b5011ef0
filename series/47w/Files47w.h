#pragma once
// The 47w program's data files and exports: as the shared ones, with the 47w records
// (series/47w/Records47w.h: ".g51" 68 bytes, ".g52" 76, a ".TMP" and ".g53" node 153) and these
// differences.
#include "recorder/ExportChoices.h"
#include "recorder/TextExport.h"

namespace series::pt47w {

// The Export command presets Text, All Pages and the file "Untitled.csv", which a text export
// confirmed without Browse writes in the current directory; choosing File for a text checks All Pages.
inline constexpr TPageScope kExportScope = TPageScope::AllPages;
inline constexpr const char* kExportFileName = "Untitled.csv";
inline constexpr TPageScope kTextFileScope = TPageScope::AllPages;

// The sub columns of the text export have one rule for every code: the display text, and the unit
// text with its mode tag.
inline constexpr TSubColumns kTextSubColumns = TSubColumns::Plain;

} // namespace series::pt47w
