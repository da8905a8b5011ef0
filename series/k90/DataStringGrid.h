#pragma once
// The k90 program's data grid: one row per recorded sample in 13 columns, which the data-list
// button brings forward in place of the serial programs' page list. It sits right of the digital
// meter, as high as the meter, and is shown from the start.
#include "platform/ui/Form.h"

namespace series::k90 {

class TDataStringGridForm : public TForm {
    Q_OBJECT
public:
    explicit TDataStringGridForm(QWidget* parent = nullptr);
};

TForm* MakeDataGrid();

} // namespace series::k90
