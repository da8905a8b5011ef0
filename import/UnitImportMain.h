#pragma once
// The import window: the sessions of the meter's own data logger, read from its memory over the cable
// or from a session file. Each session has a tab with a grid of its samples; one session at a time is
// drawn on the chart with the readings under the cursor and the session's largest and smallest ones.
#include "import/ImportSessions.h"
#include "import/ImportWindow.h"
#include "platform/ui/FileDialogs.h"

#include <QString>
#include <cstdint>
#include <vector>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QWidget;
class TPEGraph;
class TSpeedButton;
class TStringGrid;
class TMsgForm;
class TDlgExportForm;

class TFormImport : public TImportWindow {
    Q_OBJECT
public:
    explicit TFormImport(QWidget* parent = nullptr);
    ~TFormImport() override;

    // Layout under the tool row.
    QFrame* Bevel1;
    QWidget* PanelClient;
    QTabWidget* PageControl;
    QWidget* PanelGraph;

    // Readouts.
    QGroupBox* grbxMainDisplay;
    QLabel* pnlMainDataTime;
    QLabel* pnlMainDataRdg;
    QGroupBox* grbxMaxMainData;
    QLabel* pnlMaxMainDataTime;
    QLabel* pnlMaxMainDataRdg;
    QGroupBox* grbxMinMainData;
    QLabel* pnlMinMainDataTime;
    QLabel* pnlMinMainDataRdg;
    QGroupBox* grbxSubDisplay;
    QLabel* pnlSubDataTime;
    QLabel* pnlSubDataRdg;
    QGroupBox* grbxMaxSubData;
    QLabel* pnlMaxSubDataTime;
    QLabel* pnlMaxSubDataRdg;
    QGroupBox* grbxMinSubData;
    QLabel* pnlMinSubDataTime;
    QLabel* pnlMinSubDataRdg;

    QWidget* PanelSBtn;
    QRadioButton* rbtnMainData;
    QRadioButton* rbtnSubData;
    TSpeedButton* sbtnFirstPage;
    TSpeedButton* sbtnPageUp;
    TSpeedButton* sbtnPageDown;
    TSpeedButton* sbtnLastPage;
    TSpeedButton* sbtnUndoZoom;
    QStatusBar* StatusBar1;

    TFileDialog SaveDialog{TFileDialog::Save};
    TFileDialog OpenDialog{TFileDialog::Open};

    // State.
    int32_t SessionCount = 0;
    int32_t PageCount = 0;
    int32_t CurrentSession = 0;
    int32_t TabCount = 0;
    int32_t MainMaxIndex = 0, MainMinIndex = 0;
    int32_t SubMaxIndex = 0, SubMinIndex = 0;
    float YMax = 100.0f, YMin = -100.0f;
    int32_t PointCount = 200;
    bool Empty = true;
    bool Saved = false;
    bool FullPlot = true;
    std::vector<int> DecimationList; // the sample index of each point of a decimated session
    std::vector<TStringGrid*> GridList;
    std::vector<QWidget*> SheetList;

    // Operations of the window.
    void ResetState();
    void ClearGraph();
    void ClearSessions();
    void RemoveSessionTabs();
    bool AddSessionTab();
    void AddSessionRow(const TSampleList& list, int s, int k);
    void ShowSession(int s);
    void UpdateMainMaxMin(int k, float value);
    void UpdateSubMaxMin(int k, float value);
    void AutoScaleY(int first, float value);
    void UpdateButtons();
    void UpdateMenus();
    void UpdateStatusBar();
    void PEGraphCursorMoved(QObject* sender);
    void ResetImport(TMessage& message);

    // Handlers.
    void FormCreate();
    void sbtnFirstPageClick();
    void sbtnPageUpClick();
    void sbtnPageDownClick();
    void sbtnLastPageClick();
    void rbtnMainDataClick();
    void rbtnSubDataClick();
    void PEGraphZoomIn();
    void sbtnUndoZoomClick();
    void sbtnClearClick();
    void sbtnOpenClick();
    void sbtnSaveClick();
    void sbtnExportClick();
    void sbtnImportClick();
    void GraphLineColorClick() override;

    void ExportSessionsText(int first, int last);
    void ExportSessionGraphs(int bitmap, int destination, int last, int first);

    void Dispatch(TMessage& message) override;

    // The session's list in the program's list array.
    static TSampleList& SessionList(int s) { return SampleLists[static_cast<std::size_t>(s)]; }

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void BuildLayout();
    void SetupChart();
    // Puts decoded or read sessions into the list array, tabs, grids and chart: steps 2 to 4 of a load.
    // False, with the window reset, when a tab cannot be made.
    bool ShowLoadedSessions(ImportSessions& sessions, bool withProgress);
    void EndLoad(bool saved);
    void ApplyLineColor();
    int SampleOfPoint(int point) const;
    TDlgExportForm* ExportDialog();

    int drawnSession_ = 0; // the session on the chart, also while the export draws another one
    TDlgExportForm* ownExportForm_ = nullptr;
};

extern TFormImport* FormImport;
