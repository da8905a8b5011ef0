#pragma once
// The graph viewer: the whole sample buffer on one chart over the screen, the recorder's maximum and
// minimum sample above it, zoom, export through the viewer's export dialog, and printing.
#include "platform/ui/Form.h"
#include "recorder/Globalvar.h"
#include "recorder/ViewDecimation.h"

#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QStatusBar;
class QWidget;
class TPEGraph;
class TSpeedButton;

// What the viewer shows: the samples and the recorder's Y range and extremes.
struct TViewerData {
    const TSampleList* Samples = nullptr;
    float YMax = 100.0f;
    float YMin = -100.0f;
    int32_t MaxIndex = 0;
    int32_t MinIndex = 0;
};

class TFormViewGraphic : public TForm {
    Q_OBJECT
public:
    // exportHintPrefix: what the export button's hint shows before its text.
    explicit TFormViewGraphic(QWidget* parent = nullptr, const char* exportHintPrefix = "");
    ~TFormViewGraphic() override;

    QWidget* DisplayPanel;
    QLabel* MaxTimePanel;
    QLabel* MaxDataPanel;
    QLabel* MaxUnitPanel;
    QLabel* MaxFuncPanel;
    QLabel* MinTimePanel;
    QLabel* MinDataPanel;
    QLabel* MinUnitPanel;
    QLabel* MinFuncPanel;
    QLabel* LabelPFMain;
    QLabel* LabelPFSub;
    QLabel* MaxPFPanel;
    QLabel* MinPFPanel;
    TSpeedButton* sbtnExport;
    TSpeedButton* sbtnPrint;
    TSpeedButton* sbtnUndoZoom;
    QPushButton* bbtnClose;
    QStatusBar* StatusBar1;
    TPEGraph* PEGraphView;

    int32_t PointCount = 0;
    float YMax = 100.0f;
    float YMin = -100.0f;
    bool FullPlot = true;
    int32_t MaxPoint = 0;
    int32_t MinPoint = 0;
    // The sample index of each point of a bucketed display; empty otherwise.
    std::vector<int32_t> DecimationList;

    // Where the samples and the recorder's range come from; the recorder by default.
    std::function<TViewerData()> DataSource;

    void FormCreate();
    void sbtnExportClick();
    void sbtnPrintClick();
    void sbtnUndoZoomClick();
    void PEGraphViewZoomIn();
    void PEGraphViewCursorMoved();
    void MaxDataPanelClick();
    void MinDataPanelClick();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void Build();
    void LoadPoints(const TSampleList& samples, int32_t count, const std::vector<int32_t>* indexes);
    void ShowExtreme(const TSampleList& samples, int32_t index, QLabel* time, QLabel* data, QLabel* unit,
                     QLabel* func);
    void PrintWithoutDialog();

    const QString exportHintPrefix_;
};

extern TFormViewGraphic* FormViewGraphic;
