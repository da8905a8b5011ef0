#pragma once
// The k90 program's digital meter: a column of state panels at the left (AC/DC/3-Ph, 3W/4W, Hold,
// Peak, the current's lag or lead), the main display beside it and the sub display along the
// bottom with the phase panel at its right. The poll loop writes every panel; the window keeps the
// panels and their fonts in proportion to its size.
#include "series/streaming/DigitalMeter.h"

namespace series::k90 {

class TDigitalMeterForm : public streaming::TDigitalMeterForm {
    Q_OBJECT
public:
    explicit TDigitalMeterForm(QWidget* parent = nullptr);
    ~TDigitalMeterForm() override;

    QFrame* StatePanel;
    QFrame* MasterLcdPanel;
    QFrame* SubLcdPanel;
    QLabel* pnlST1;
    QLabel* pnl3W4W;
    QLabel* pnlHold;
    QLabel* pnlMax;
    QLabel* pnlALag;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LcdPanelResize();
    void StatePanelResize();
    void SubLcdPanelResize();
    void MasterLcdPanelResize();
    void SubDataPanelResize();
    void pnlST1Resize();
    void DataPanelResize();
    void UnitPanelResize();
    void FuncPanelResize();
    void pnlAcDcResize();
    void pnl3W4WResize();
    void pnlHoldResize();
    void pnlMaxResize();
    void pnlALagResize();
};

// The prefix and unit panels' point sizes for their widths, on resizing and with every reading.
int UnitPanelPointSize(int width, FunctionCode code);
int FuncPanelPointSize(int width, FunctionCode code);

// The program's digital meter, made at start-up in the place of the shared one.
streaming::TDigitalMeterForm* MakeDigitalMeter();
extern TDigitalMeterForm* DigitalMeterForm;

} // namespace series::k90
