#pragma once
// The 47w program's chart readout and graph viewer: as the shared ones, with these differences.
namespace series::pt47w {

// The cursor readout's Y axis reads "Reading" alone for a sample without a unit text.
inline constexpr bool kAxisEmptyUnitInBrackets = false;

// The viewer's export button: "Image " before string 1054 "Export...".
inline constexpr const char* kViewerExportHintPrefix = "Image ";

} // namespace series::pt47w
