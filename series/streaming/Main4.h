#pragma once
// The main window of the serial programs: the strip of menus and tool buttons across the top of the
// screen, the owner of the serial link, and the poll timer whose tick is the program's main loop.
// A tick reads one frame through the program's link unit (the windows keep painting while the
// read waits), formats it by function code, writes the digital meter's panels and the reading
// fields of the analog meter and the comparator, wakes them, wakes the recorder when a sample is
// due, and counts the reads that failed.
#include "series/streaming/SerialProgram.h"
#include "shell/MainStrip.h"

#include <cstdint>
#include <string>

class QAction;
class QMenu;

namespace series::streaming {

// 1 once the poll loop has decoded a frame since the link went up; the recorder takes no sample
// while it is 0.
extern uint8_t ReadingSeen;

class TFormMain : public TMainStrip {
    Q_OBJECT
public:
    explicit TFormMain(const SerialProgram& program, QWidget* parent = nullptr);

    const SerialProgram& Program() const { return program_; }

    void FormCreate();
    void UpdateLinkControls() override;
    void sbtnLinkClick() override;
    void sbtnDigitMeterClick();
    void sbtnAnalogMeterClick();
    void sbtnComparatorClick();
    void sbtnGraphicalClick();
    void sbtnDataListClick();
    void sbtnWinTileClick();
    void sbtnPortClick();
    void sbtnAboutClick();
    void TimerGetSdTimer();

    // Menu items besides the strip's.
    QAction* miPort;
    QMenu* miHelp;
    QAction* miContents;
    QAction* miIndex;
    QAction* miAbout;

    int32_t FailCount = 0;

    // The latest reading as the frame reader delivers it.
    std::string ValueText;
    std::string ExponentText;
    uint32_t RawCode = 0; // with the low-battery bit 31
    uint32_t Code = 0;    // without it
    std::string SubValueText;
    std::string SubExponentText;
    uint32_t SubRawCode = 0;
    uint32_t SubCode = 0;
    std::string SubFuncText;
    uint8_t ModeFlags = 0;

    // The latest reading as the loop formats it; the char fields are texts that fit their fields.
    double Reading = 0;
    int32_t Decimals = 0;
    int32_t PrefixExponent = 0;
    char DisplayText[kDisplayTextRoom + 1] = {};
    char PrefixTextBuf[8] = {};
    char UnitTextBuf[8] = {};
    double SubReading = 0;
    int32_t SubDecimals = 0;
    char SubDisplayText[kDisplayTextRoom + 1] = {};
    char SubUnitTextBuf[8] = {};

protected:
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void BuildMenus();
    void Unlink();
    void RestartPolling();
    // Reads one frame into the reading members while the windows keep painting; 1 for a frame.
    int32_t ReadFrame();
    // A reading the program refuses ends the link and says why; true when it did.
    bool Refuse();
    void ShowReading();
    void FeedAnalogMeter();
    void FeedComparator();

    const SerialProgram& program_;
    bool reading_ = false;       // a read is under way
    bool closeAfterRead_ = false; // the window was asked to close during a read
};

// The canonical steps of the sub display (a frequency reading, else blank) and of the mode panel.
void ShowFrequencySubDisplay(TFormMain& form);
void ShowModeFlags(TFormMain& form);
// The unit panel's point size: half its width, halved again for reactive power.
int HalfWidthPointSize(int width, FunctionCode code);

extern TFormMain* FormMain;
// The program's data grid, where it has one.
extern TForm* DataGridForm;

} // namespace series::streaming
