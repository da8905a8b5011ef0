#pragma once
// The export dialog's form, shared by the recorder's dialog (TDlgExportForm) and the graph viewer's
// (TDlgFitExportForm), which differ only in what choosing the printer does to the page scope.
// The caller presets it (checks buttons, sets the page edits and the file name, PrintScopeFixed), shows
// it with ShowModal and reads the choices after an OK. The rules live in TExportChoices; the controls
// mirror it after every handler.
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Form.h"
#include "recorder/ExportChoices.h"

#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TExportDialogForm : public TForm {
    Q_OBJECT
public:
    TExportDialogForm(const QString& name, TPrinterScopeRule rule, QWidget* parent = nullptr,
                      TPageScope textFileScope = TPageScope::ThisPage);

    QGroupBox* gbExportType;
    QRadioButton* rbtnMetaFile;
    QRadioButton* rbtnBitMap;
    QRadioButton* rbtnText;
    QGroupBox* gbExportDestination;
    QRadioButton* rbtnClipBoard;
    QRadioButton* rbtnFile;
    QPushButton* btnBrowse;
    QLabel* stxFileName;
    QRadioButton* rbtnPrinter;
    QGroupBox* gbPageScope;
    QRadioButton* rbtnPageAll;
    QRadioButton* rbtnThisPage;
    QRadioButton* rbtnPage;
    QLabel* lblFrom;
    QLineEdit* editPageFrom;
    QLabel* lblTo;
    QLineEdit* editPageTo;
    QGroupBox* gbObjectSize;
    QRadioButton* rbtnPixels;
    QRadioButton* rbtnMillimeters;
    QRadioButton* rbtnInches;
    QRadioButton* rbtnPoints;
    QLabel* lblWidth;
    QLineEdit* editWidth;
    QLabel* lblSlash;
    QLineEdit* editHigh;
    QLabel* lblUnit;
    QPushButton* btnExport;
    QPushButton* btnCancel;
    // Its FileName is the export file; set it through SetFileName so that stxFileName follows.
    TFileDialog SaveDialog1{TFileDialog::Save};

    // Set by the caller before each showing: 1 makes the recorder dialog's Printer disable the page scope.
    uint8_t PrintScopeFixed = 0;

    // The picture size: pixels for a bitmap, hundredths of a millimetre for a metafile.
    double ObjectWidth() const { return choices_.ObjectWidth; }
    double ObjectHeight() const { return choices_.ObjectHeight; }
    // The same as the whole numbers the chart takes.
    int ObjectWidthInt() const { return TruncatedSize(choices_.ObjectWidth); }
    int ObjectHeightInt() const { return TruncatedSize(choices_.ObjectHeight); }

    // The caller's preset of the file name, shown in stxFileName; FileName() the name after an OK.
    void SetFileName(const QString& name);
    QString FileName() const { return choices_.save.fileName; }
    const TExportChoices& Choices() const { return choices_; }

    void FormCreate();
    void rbtnTextClick();
    void rbtnBitMapClick();
    void rbtnMetaFileClick();
    void rbtnClipBoardClick();
    void rbtnFileClick();
    void rbtnPrinterClick();
    void rbtnPageAllClick();
    void rbtnThisPageClick();
    void rbtnPageClick();
    void btnBrowseClick();
    void rbtnPixelsClick();
    void rbtnMillimetersClick();
    void rbtnInchesClick();
    void rbtnPointsClick();
    void editWidthChange();
    void editHighChange();
    // Closes with OK unless the picture size cannot be exported.
    void btnExportClick();

protected:
    void FormShow() override;

private:
    void Build();
    void Connect();
    void Apply();
    // Runs one rule of the choices and mirrors the result into the controls.
    template <typename F> void Handle(F rule);

    TExportChoices choices_;
};
