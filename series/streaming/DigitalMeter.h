#pragma once
// The serial programs' digital meter: a black LCD face of lime panels. It has no reading logic of
// its own: the main window's poll loop writes the panels' texts, fonts and alignments after each
// frame. The window keeps its panels and their fonts in proportion to its size, by the rules of
// the program's layout; the panels a layout does not hold are null.
#include "displays/MeterWindow.h"
#include "series/streaming/SerialProgram.h"

#include <cstdint>

class QFrame;
class QLabel;
class QRect;

namespace series::streaming {

class TDigitalMeterForm : public TMeterWindow {
    Q_OBJECT
public:
    explicit TDigitalMeterForm(DigitalLayout layout, QWidget* parent = nullptr);

    void Dispatch(TMessage& message) override;

    // Empties the texts of every panel the layout holds.
    void ClearPanels();

    const DigitalLayout Layout;

    QFrame* LcdPanel = nullptr;
    QLabel* ModePanel = nullptr;
    QFrame* SubPanel = nullptr;
    QLabel* SubDataPanel = nullptr;
    QLabel* SubFuncPanel = nullptr;
    QFrame* MainPanel = nullptr;
    QLabel* DataPanel = nullptr;
    QLabel* UnitPanel = nullptr;
    QLabel* FuncPanel = nullptr;
    QLabel* pnlAcDc = nullptr;

    // The function code of the reading last shown.
    uint32_t LastFunctionCode = 0;

protected:
    // For a program's own meter: the LCD face alone, not yet shown. The subclass makes DataPanel,
    // UnitPanel, FuncPanel, pnlAcDc and the panels of its own, watches their resizing, and then
    // calls Open.
    struct OwnPanelsTag {};
    TDigitalMeterForm(OwnPanelsTag, QWidget* parent);
    // Placed under the main window, titled, and shown.
    void Open();

    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void LcdPanelResize();
    void MainPanelResize();
    void SubPanelResize();
    void DataPanelResize();
    void SubDataPanelResize();
    void UnitPanelResize();
    void FuncPanelResize();
    void ModePanelResize();
    void SubFuncPanelResize();
    // Puts the main display's value, prefix and unit side by side in an area of their parent.
    void PlaceMainRow(const QRect& area);
};

extern TDigitalMeterForm* DigitalMeterForm;

} // namespace series::streaming
