#pragma once
// The serial programs' data list: one text line per recorded sample, on numbered pages.
#include "platform/ui/Form.h"

namespace series::streaming {

class TDataPageListForm : public TForm {
    Q_OBJECT
public:
    explicit TDataPageListForm(QWidget* parent = nullptr);
};

extern TDataPageListForm* DataPageListForm;

} // namespace series::streaming
