#pragma once
// The data list: every sample of the recorder's DataBuffer as one line of text, on tab sheets of at
// most 32000 lines. Driven by two messages: UM_DATALIST_CLEAR empties it to one empty sheet, and
// UM_DATALIST_ADD appends the line of the sample whose DataBuffer index is the word parameter.
// A sheet keeps only the indexes of its samples; their lines are built when they are drawn. A
// program whose buffer or lines differ derives its list and gives them (BufferCount, LineOf).
#include "platform/ui/Form.h"

#include <QPoint>
#include <QSize>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QTabWidget;
class QWidget;
class TListBox;

class TDataStringGridForm : public TForm {
    Q_OBJECT
public:
    explicit TDataStringGridForm(QWidget* parent = nullptr);
    ~TDataStringGridForm() override;

    void Dispatch(TMessage& message) override;

    QTabWidget* PageControl;
    // 1-based number of the sheet that receives new lines; also the number of sheets.
    int32_t CurrentSheet = 0;

    void FormCreate();
    void FormDestroy();
    void ClearDataList();
    // Appends the line of DataBuffer entry index to the current sheet; an index outside DataBuffer is
    // ignored.
    void AddDataListLine(uintptr_t index);

    // Maximized in the left quarter below the main window, down to the task bar; never smaller than a
    // quarter of the screen each way.
    std::optional<TMinMaxInfo> WMGetMinMaxInfo() const override;

protected:
    // A list of another program: named name, not yet placed nor shown.
    TDataStringGridForm(const QString& name, QWidget* parent);

    // The samples the list shows, and the line of the sample at index (0 .. BufferCount() - 1).
    virtual int32_t BufferCount() const;
    virtual std::string LineOf(int32_t index) const;
    // The main window, under which the list is placed.
    virtual const TForm* MainWindow() const;

    // Makes the sheet page "Sheet<number>" with its list box "DataList"; throws std::bad_alloc when
    // memory is short.
    virtual QWidget* MakeSheet(int32_t number);
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TSheet {
        QWidget* page = nullptr;
        TListBox* list = nullptr;
        std::vector<int32_t> samples; // the DataBuffer index of each line
    };

    bool AddDataSheet(int32_t number);
    void RemoveDataSheets();

    std::vector<std::unique_ptr<TSheet>> sheets_;
};

extern TDataStringGridForm* DataStringGridForm;
