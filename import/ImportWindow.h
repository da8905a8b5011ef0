#pragma once
// What the import windows share: their File, Edit and View menus, built from the string table,
// whose items run the tool row's buttons or the window's own handlers, and the printing of the
// chart. Each window makes its buttons and chart; the menus find them when an item is chosen.
#include "platform/ui/Form.h"
#include "recorder/GraphLineColor.h"

#include <functional>

class QAction;
class QHBoxLayout;
class QMenu;
class QMenuBar;
class QVBoxLayout;
class TMsgForm;
class TPEGraph;
class TSpeedButton;

class TImportWindow : public TForm {
    Q_OBJECT
public:
    using TForm::TForm;
    ~TImportWindow() override;

    // Menus.
    QMenuBar* MainMenu = nullptr;
    QMenu* miFile = nullptr;
    QAction* miOpen = nullptr;
    QAction* miSaveAs = nullptr;
    QAction* miImport = nullptr;
    QAction* miExport = nullptr;
    QAction* miPrintThisPage = nullptr;
    QAction* miPrinterSetup = nullptr;
    QAction* miExit = nullptr;
    QMenu* miEdit = nullptr;
    QAction* miClearAll = nullptr;
    QMenu* miView = nullptr;
    QAction* miUndoZooming = nullptr; // only in the windows that undo a zoom from the menu
    QAction* miGraphLineColor = nullptr;

    // The tool row's buttons that the menus run, and the chart.
    TSpeedButton* sbtnOpen = nullptr;
    TSpeedButton* sbtnSave = nullptr;
    TSpeedButton* sbtnClear = nullptr;
    TSpeedButton* sbtnImport = nullptr;
    TSpeedButton* sbtnExport = nullptr;
    TPEGraph* PEGraph = nullptr;
    QWidget* ToolBar1 = nullptr;

    // Prints the chart in monochrome through the print dialog, then draws it in colour again.
    void PrintThisPageClick();
    void PrinterSetupClick();
    virtual void GraphLineColorClick() = 0;

    // The chart taken over from its properties at its size on the screen, and drawn again.
    void RedrawChart();
    // Points blank points (label " ", no value in subsets 0 and 1) under the Y range given.
    void BlankChart(int points, double maxY, double minY);

protected:
    // The menus, File (Open, Save As, Import, Export, Print this page, Printer Setup, Exit), Edit
    // (Clear all data) and View (Undo Zooming when undoZooming is given, Graph Line Color).
    void BuildMenus(std::function<void()> undoZooming = {});
    // The window's column: the menu bar, then the tool row (ToolBar1) with the layout the caller
    // fills with its buttons; the caller adds what comes below.
    QVBoxLayout* BuildColumnWithToolRow(QHBoxLayout*& tools);
    // The program's progress window and line-colour dialog, or, where the program made none (a
    // window on its own in a test), one of the window's own.
    TMsgForm* Progress();
    TdlgGraphLineColor* LineColors(const TLineColorDefaults& defaults = kMainSubLineColors);

private:
    TMsgForm* ownMsgForm_ = nullptr;
    TdlgGraphLineColor* ownLineColors_ = nullptr;
};
