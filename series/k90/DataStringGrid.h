#pragma once
// The k90 program's data grid: one row per recorded sample in 13 columns, which the data-list
// button brings forward in place of the serial programs' page list. It sits right of the digital
// meter, as high as the meter, and is shown from the start. A row holds only its sample's index:
// its cells are built from the record in DataBuffer while the row is drawn or exported. The last
// row is always blank.
#include "platform/ui/Form.h"

#include <cstdint>

class TCellGrid;

namespace series::k90 {

class TDataStringGridForm : public TForm {
    Q_OBJECT
public:
    explicit TDataStringGridForm(QWidget* parent = nullptr);

    void Dispatch(TMessage& message) override;
    // Maximized under the main window across the screen; never narrower than three quarters of it
    // nor lower than a quarter of the room under the main window.
    std::optional<TMinMaxInfo> WMGetMinMaxInfo() const override;

    TCellGrid* StringGrid1;

    void FormCreate();
    // Back to the headers and one blank row.
    void ClearDataList();
    // Fills the blank last row with the sample at DataBuffer index `index` and adds a blank row;
    // an index outside DataBuffer is ignored.
    void AddDataListLine(uintptr_t index);
    // Writes the rows of the recorder's pages firstPage to lastPage (cut to the pages that exist)
    // as CSV lines into the export dialog's file; a file that cannot be written gives an error box.
    void ExportDataListCsv(int32_t firstPage, int32_t lastPage);

    // Rows holding a sample (the blank last row not counted).
    int32_t SampleRows() const { return sampleRows_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int32_t sampleRows_ = 0;
};

TForm* MakeDataGrid();

} // namespace series::k90
