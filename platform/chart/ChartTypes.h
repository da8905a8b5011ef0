#pragma once
// The chart's enumerated property values and numbered actions, with the numbers window code relies on.

// Numbered actions, performed by writing them to TPEGraph::PEactions.
enum ePEactions : int {
    gReinitAndReset = 0, // take over all data and properties set so far and redraw
    gResetImage = 2,     // rebuild the image (after a change of viewing style)
    gExportDialog = 6,   // the chart's own export dialog
    gPrintDialog = 8,    // print through the print dialog
    gMetaToClip = 12,    // metafile of PEnarg1 x PEnarg2 hundredths of a millimetre to the clipboard
    gMetaToFile = 13,    // the same into the file PEstrarg1; a file it cannot write says so in a box
    gBmpToClip = 14,     // bitmap of PEnarg1 x PEnarg2 pixels to the clipboard
    gBmpToFile = 15,     // the same into the file PEstrarg1; likewise
    gPrintGraph = 18,    // print without a dialog on the shared printer
    gUndoZoom = 19,      // back to the unzoomed view
};

enum eViewingStyle : int { gColor = 0, gMonochrome = 1 };

enum ePlottingMethod : int { gLine = 0, gPoint = 1, gPointsPlusLine = 2 };

enum eManualScaleControl : int { gNoManualScale = 0, gManualMin = 1, gManualMax = 2, gManualMinAndMax = 3 };

enum eDataPrecision : int { gNoDecimals = 0, gOneDecimal = 1, gTwoDecimals = 2, gThreeDecimals = 3 };

enum ePointsToGraphInit : int { gFirst = 0, gLast = 1 };

enum ePointSize : int { gMicroPoints = 0, gSmallPoints = 1, gLargePoints = 2 };

enum eGridLineControl : int { gYPlusXAxis = 0, gYAxis = 1, gXAxis = 2, gNoGrid = 3 };

enum eGridStyle : int { gThin = 0, gThick = 1, gDot = 2, gDash = 3 };

enum eCursorMode : int { gNoCursor = 0, gVertLine = 1 };

enum eCursorPromptStyle : int { gNoPrompt = 0, gXValue = 1, gYValue = 2, gXYValues = 3 };

enum eAllowZooming : int { gNoZooming = 0, gHorzZooming = 1, gVertZooming = 2, gHorzPlusVertZooming = 3 };

constexpr float kDefaultNullDataValue = -99999.0f;
constexpr int kMaxSubsets = 64;
constexpr int kMaxPoints = 1 << 24;
