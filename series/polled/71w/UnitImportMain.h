#pragma once
// The 71w program's max/min window ("DataLogger"): the pairs of maximum and minimum readings that
// the meter keeps a minute apart, read from its memory over the serial port or from a ".mmr" file.
// A grid lists them, the chart plots the maxima ("Hi") and minima ("Lo"), two rows of panels show
// the pair under the chart's cursor and the overall maximum and minimum.
//
// The program creates the window once at start-up with the port handle the main window keeps open;
// the recorder's import button unlinks the main window and shows it modally:
//   FormImport = new series::pt71w::TFormImport(PortHandle);
//   ...
//   SendMessage(FormMain, UM_MAIN_UNLINK);
//   FormImport->ShowModal();
#include "import/ImportWindow.h"
#include "platform/ui/FileDialogs.h"
#include "series/polled/71w/LoggRecord.h"
#include "shell/Rscomm.h"

#include <cstdint>
#include <vector>

class QFrame;
class QLabel;
class QStatusBar;
class QTableView;
class TMsgForm;

namespace series::pt71w {

class TMaxMinGridModel;

// The line colours of this program's "Default": Hi red, Lo blue.
extern const TLineColorDefaults kLineColorDefaults;

class TFormImport : public TImportWindow {
    Q_OBJECT
public:
    // port: the handle of the open serial port, read at each import.
    explicit TFormImport(const TPortHandle& port, QWidget* parent = nullptr);
    ~TFormImport() override;

    // Grid and chart (the tool row, buttons, menus and chart are the import windows' own).
    QStatusBar* StatusBar1;
    QWidget* PanelClient;
    QTableView* StringGrid1;
    QFrame* PanelGraph;

    // The pair under the cursor ("Hi", "Lo") and the overall maximum and minimum ("Max.", "Min.").
    QFrame* PanelMaxDisplay;
    QLabel* LabelHi;
    QLabel* PnlHiTime;
    QLabel* PnlHiReadingData;
    QLabel* PnlHiReadingUnit;
    QLabel* PnlHiReadingFunc;
    QLabel* LabelMax;
    QLabel* MaxDataPanel;
    QLabel* MaxUnitPanel;
    QLabel* MaxFuncPanel;
    QLabel* MaxTimePanel;
    QFrame* PanelMinDisplay;
    QLabel* LabelLo;
    QLabel* PnlLowTime;
    QLabel* PnlLowReadingData;
    QLabel* PnlLowReadingUnit;
    QLabel* PnlLowReadingFunc;
    QLabel* LabelMin;
    QLabel* MinDataPanel;
    QLabel* MinUnitPanel;
    QLabel* MinFuncPanel;
    QLabel* MinTimePanel;

    TFileDialog OpenDialog{TFileDialog::Open};
    TFileDialog SaveDialog{TFileDialog::Save};

    // The records the window holds, in the order of the dump or the file.
    std::vector<tagLoggRecord> MaxMinList;

    uint8_t BufferEmpty = 1; // no records
    uint8_t DataSaved = 0;   // the records are those of a file
    int32_t PointCount = 200;
    int32_t ShownCount = 0; // records shown so far
    int32_t MaxIndex = 0;   // the record of the overall maximum
    int32_t MinIndex = 0;   // and of the overall minimum
    float YMax = 100.0f;
    float YMin = 0.0f;

    // Operations of the window.
    void ResetState();
    void ClearGraph();
    void ResetGrid();
    void ShowRecords();
    void AutoScaleY(float value);
    void UpdateMaxMin(float value);
    void AddRecordRow(int index);
    void UpdateButtons();
    void UpdateMenus();
    void UpdateStatusBar() {}
    void PEGraphCursorMoved(QObject* sender);
    void ResetImport();

    // Handlers.
    void FormCreate();
    void sbtnImportClick();
    void sbtnOpenClick();
    void sbtnSaveClick();
    void sbtnClearClick();
    void sbtnExportClick();
    void UndoZoomingClick();
    void GraphLineColorClick() override;

    void Dispatch(TMessage& message) override;

protected:
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void BuildLayout();
    void SetupChart();
    // Empties the list, the grid, the chart and every panel: the window as new.
    void EmptyWindow();

    const TPortHandle& port_;
    TMaxMinGridModel* grid_;
    // The records the Max. and Min. panels show; -1 while they are empty.
    int32_t maxShown_ = -1;
    int32_t minShown_ = -1;
};

extern TFormImport* FormImport;

} // namespace series::pt71w
