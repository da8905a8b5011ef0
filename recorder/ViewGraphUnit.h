#pragma once
// The graph viewer: the whole sample buffer on one chart over the screen, the recorder's maximum and
// minimum sample above it, zoom, export through the viewer's export dialog, and printing.
#include "platform/ui/Form.h"
#include "recorder/RecordedSamples.h"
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

class TGraphicalForm;

// What the viewer shows: the samples and the recorder's Y range and extremes.
struct TViewerData {
    const TRecordedSamples* Samples = nullptr;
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
    QLabel* LabelMaxSubFunc; // the sub reading's word after its value, where the program gives one
    QLabel* LabelMinSubFunc;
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
    // How the samples become points; PlanView of their values by default.
    std::function<TViewPlan(const TRecordedSamples& samples, int32_t maxIndex, int32_t minIndex)> Plan;
    // The sub reading of a sample for MaxPFPanel and MinPFPanel; without it the panels stay hidden.
    // PFLabels shows a "PF" caption before each.
    std::function<QString(int32_t index)> SubText;
    bool PFLabels = false;
    // The sub reading's word for LabelMaxSubFunc and LabelMinSubFunc; without it they stay hidden.
    std::function<QString(int32_t index)> SubFuncText;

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
    void LoadPoints(const TRecordedSamples& samples, int32_t count, const std::vector<int32_t>* indexes);
    void ShowExtreme(const TRecordedSamples& samples, int32_t index, QLabel* time, QLabel* data, QLabel* unit,
                     QLabel* func, QLabel* sub, QLabel* subFunc);
    void PrintWithoutDialog();

    const QString exportHintPrefix_;
};

// The samples, Y range and extremes of a recorder window (none when it is null).
TViewerData RecorderViewerData(const TGraphicalForm* recorder);

extern TFormViewGraphic* FormViewGraphic;
