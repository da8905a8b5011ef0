#pragma once
// The graphical recorder: takes samples of the live reading by hand or by its logger timer, keeps them
// in DataBuffer and in the temporary file of the logging run, and plots them page by page.
#include "platform/ui/Form.h"
#include "recorder/ChartPages.h"
#include "recorder/RecorderDescription.h"
#include "recorder/SampleValue.h"
#include "recorder/TempFile.h"

#include <cstdint>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class QStatusBar;
class QTimer;
class QWidget;
class TPEGraph;
class TSpeedButton;

// The logging interval of "Full Speed".
constexpr int32_t FullSpeedInterval = 500;

class TGraphicalForm : public TForm {
    Q_OBJECT
public:
    explicit TGraphicalForm(QWidget* parent = nullptr, const TRecorderDescription& description = {});
    ~TGraphicalForm() override;

    void Dispatch(TMessage& message) override;
    // Maximized under the main window, across the screen down to the task bar; never narrower than
    // three quarters of the screen nor lower than that.
    std::optional<TMinMaxInfo> WMGetMinMaxInfo() const override;

    const TRecorderDescription Description;

    // Recorder state.
    bool Logging = false;
    bool Empty = true;    // the sample buffer holds nothing
    bool Unsaved = false; // samples were taken or loaded since the last save
    bool SampleDue = false;
    int32_t PageCount = 1;
    int32_t CurrentPage = 1;
    int32_t SampleCount = 0;
    int32_t MaxIndex = 0;
    int32_t MinIndex = 0;
    float YMax = 100.0f;
    float YMin = -100.0f;
    bool YScaled = false; // a finite value has set the Y range since the reset
    bool ManualMode = false;
    int32_t IntervalMs = FullSpeedInterval;
    int32_t PointsPerPage = kPointsPerPage;
    TTempFile TempFileHandle;
    int32_t TempFileCounter = 0;

    // Controls.
    QFrame* Bevel1;
    QLabel* ToolPanel;
    TSpeedButton* sbtnRecordStart;
    TSpeedButton* sbtnRecordStop;
    TSpeedButton* sbtnManualLogging;
    TSpeedButton* sbtnOption;
    TSpeedButton* sbtnOpenFile;
    TSpeedButton* sbtnSaveFile;
    TSpeedButton* sbtnPrintGraphic;
    TSpeedButton* sbtnClear;
    TSpeedButton* sbtnImport;
    TSpeedButton* sbtnExport;
    TSpeedButton* sbtnFirstPage;
    TSpeedButton* sbtnPageUp;
    TSpeedButton* sbtnPageDown;
    TSpeedButton* sbtnLastPage;
    TSpeedButton* sbtnUndoZoom;
    TSpeedButton* sbtnFitView;
    QWidget* DisplayPanel;
    QLabel* TimePanel;
    QLabel* ReadingDataPanel;
    QLabel* ReadingUnitPanel;
    QLabel* ReadingFuncPanel;
    QLabel* MaxDataPanel;
    QLabel* MaxUnitPanel;
    QLabel* MaxFuncPanel;
    QLabel* MinDataPanel;
    QLabel* MinUnitPanel;
    QLabel* MinFuncPanel;
    TPEGraph* PEGraph;
    QProgressBar* ProgressBar;
    QStatusBar* StatusBar;
    QLabel* StatusPanels[5];
    QMenuBar* Menu;
    QTimer* TimerLogger;
    QTimer* TimerTime;

    // Menu items.
    QMenu* miFile;
    QAction* miOpen;
    QAction* miSaveAs;
    QAction* miClear;
    QAction* miImport;
    QAction* miExport;
    QAction* miPrint;
    QAction* miPrinterSetup;
    QAction* miExit;
    QMenu* miAcquisition;
    QAction* miStart;
    QAction* miStop;
    QAction* miManual;
    QAction* miInterval;
    QAction* miPage; // made, never placed in the bar
    QMenu* miView;
    QAction* miFirstPage;
    QAction* miPageUp;
    QAction* miPageDown;
    QAction* miLastPage;
    QAction* miFitView;
    QAction* miUndoZoom;
    QAction* miLineColor;

    // The text of status panel 0 to 4.
    QString StatusText(int panel) const;

    void FormCreate();
    void FormDestroy();
    void ResetState();
    void ResetRecorder();
    void UpdateButtons();
    void UpdateMenus();
    void UpdateStatusBar();
    void TimerTimeTimer();

    void sbtnClearClick();
    void sbtnOptionClick();
    void sbtnImportClick();
    void GraphLineColorClick();
    void PrinterSetupClick();

    // Sampling.
    void sbtnRecordStartClick();
    void sbtnRecordStopClick();
    void sbtnManualLoggingClick();
    void TimerLoggerTimer();
    void TakeSample();
    void AutoScaleY(float value);
    void UpdateMaxMin(float value);

    // Pages and the cursor readout.
    void ClearGraph();
    void ShowPage();
    void PEGraphCursorMoved(QObject* sender);
    void PEGraphKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void PEGraphZoomIn(QObject* sender);
    void sbtnFirstPageClick();
    void sbtnPageUpClick();
    void sbtnPageDownClick();
    void sbtnLastPageClick();
    void sbtnFitViewClick();
    void sbtnUndoZoomClick();

    // Data-logger files (GraphicalRecordFiles.cpp).
    void sbtnOpenFileClick();
    // Saves the buffer through the save dialog; Unsaved is false afterwards when it was saved.
    virtual void sbtnSaveFileClick();

    // Export and printing (GraphicalRecordExport.cpp).
    void sbtnExportClick();
    void sbtnPrintGraphicClick();
    void ExportText(int32_t firstPage, int32_t lastPage);
    void ExportGraphs(bool isBitmap, int32_t destination, int32_t firstPage, int32_t lastPage);

protected:
    void FormClose() override;

private:
    void BuildMenus();
    void PlaceWindow();
    void SetupChart();
    void UMRecordStop();
    void UMNewReading();
    bool LinkedOrWarn();
    void StopFromCode();
    void StepProgressBar();
    void ShowSampleOnPanels(int index, QLabel* data, QLabel* unit, QLabel* func);
    void ReportTempWriteFailure();
    // Runs a modal step with the logger timer paused; it resumes only while logging is still on.
    template <typename Step> auto WithTimerPaused(Step step);

    // What the status bar shows now.
    struct TStatusShown {
        bool valid = false;
        bool logging = false;
        int32_t count = 0, page = 0, pages = 0;
        bool manual = false;
        int32_t interval = 0;
    };
    TStatusShown statusShown_;
};

extern TGraphicalForm* GraphicalForm;
