#pragma once
// The graphical recorder: takes samples of the live reading by hand or by its logger timer, keeps them
// in DataBuffer and in the temporary file of the logging run, and plots them page by page.
#include "platform/ui/Form.h"
#include "recorder/ChartPages.h"
#include "recorder/RecordedSamples.h"
#include "recorder/RecorderDescription.h"
#include "recorder/SampleValue.h"
#include "recorder/TempFile.h"

#include <cstdint>
#include <memory>
#include <string>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class QStatusBar;
class QTimer;
class QWidget;
class TFileDialog;
class TPEGraph;
class TSpeedButton;

// One data file as the recorder's Open reads it into the buffer, a sample at a time.
class TSampleFile {
public:
    virtual ~TSampleFile() = default;
    virtual int32_t Count() const = 0;
    // Reads the next sample into the buffer; false when the file cannot be read on.
    virtual bool AddNext() = 0;
};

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

    // The samples the window shows, in the program's own buffer.
    TRecordedSamples& Samples() const { return samples_; }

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
    virtual void sbtnImportClick();
    void GraphLineColorClick();
    void PrinterSetupClick();

    // Sampling.
    void sbtnRecordStartClick();
    void sbtnRecordStopClick();
    void sbtnManualLoggingClick();
    virtual void TimerLoggerTimer();
    virtual void TakeSample();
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
    // After count samples were put into the empty buffer, PageCount set for them: the Y range, the
    // max/min panels, the data list, the pages and the status bar take them in.
    void TakeInLoadedSamples(int32_t count);
    // The chart drawn afresh with its cursor on the page's last point, and the readout for it.
    void ResetChartToLastPoint();
    // Saves the buffer through the save dialog; Unsaved is false afterwards when it was saved.
    virtual void sbtnSaveFileClick();

    // Export and printing (GraphicalRecordExport.cpp).
    void sbtnExportClick();
    void sbtnPrintGraphicClick();
    virtual void ExportText(int32_t firstPage, int32_t lastPage);
    void ExportGraphs(bool isBitmap, int32_t destination, int32_t firstPage, int32_t lastPage);

protected:
    // A recorder of another buffer than the sample nodes of DataBuffer.
    TGraphicalForm(TRecordedSamples& samples, const TRecorderDescription& description, QWidget* parent);

    void FormClose() override;

    // What a program's recorder does differently.
    // The program's main window and data list, which the recorder's messages reach.
    virtual TForm* MainWindow() const;
    virtual TForm* DataList() const;
    // Whether a sample may be taken now (Start and Manual show E9002 otherwise).
    virtual bool ReadingAvailable() const;
    // The data list learns of the sample at index.
    virtual void AnnounceSample(int32_t index);
    // The Y-axis label of the cursor readout for a sample of code whose unit panel shows unitText.
    virtual QString AxisLabel(uint32_t code, const QString& unitText) const;
    // After the cursor readout shows the sample at index, or blanks for -1.
    virtual void CursorSampleShown(int32_t index) { (void)index; }

    virtual void PrepareOpenDialog(TFileDialog& dialog) const;
    // The file at path opened for reading; none when it cannot be opened.
    virtual std::unique_ptr<TSampleFile> OpenSampleFile(const QString& path) const;
    // PageCount while a file of count samples loads.
    virtual int32_t PagesOfFile(int32_t count) const;
    // Whether a file without samples opens as a loaded, unsaved buffer rather than leaving it empty.
    virtual bool OpensEmptyFile() const { return false; }
    virtual void PrepareSaveDialog(TFileDialog& dialog) const;
    // Writes every sample to path; false when the file could not be written whole.
    virtual bool WriteSamples(const QString& path) const;
    // The text export of the pages firstPage to lastPage.
    virtual std::string TextExport(int32_t firstPage, int32_t lastPage) const;

    // UM_NEW_READING: the poll loop's reading for a due sample.
    virtual void UMNewReading();
    // What a program's recorder keeps besides the shared state goes back to its start with it.
    virtual void ResetOwnState() {}

    // Steps shared by every program's TakeSample.
    // The newest page comes back into view.
    void ShowNewestPage();
    // The local time as a sample's time text, with the tenths in tenthsWidth columns.
    static std::string NowTimeText(int tenthsWidth);
    // After a sample of value was added at index (and to the temporary file): max/min (unless the
    // sample may not move them), chart, pages, cursor readout, data list, counts and enable rules.
    void SampleAdded(float value, const std::string& timeText, int32_t index, bool movesMaxMin = true);
    void ReportTempWriteFailure();
    void StopFromCode();
    // Places the window under MainWindow(), as wide as three quarters of the screen; called again
    // by a derived window once its MainWindow() answers.
    void PlaceWindow();
    int MainWindowHeight() const;
    // A sunken panel of the readout, its text in colour text on background.
    static QLabel* MakeReadoutPanel(const QString& name, QWidget* parent, const char* background,
                                    const char* text);

private:
    void BuildMenus();
    void SetupChart();
    void UMRecordStop();
    bool LinkedOrWarn();
    void StepProgressBar();
    void ShowSampleOnPanels(int index, QLabel* data, QLabel* unit, QLabel* func);
    // Runs a modal step with the logger timer paused; it resumes only while logging is still on.
    template <typename Step> auto WithTimerPaused(Step step);

    TRecordedSamples& samples_;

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
