#pragma once
#include "platform/ui/Form.h"

class TMsgForm : public TForm {
    Q_OBJECT
public:
    explicit TMsgForm(QWidget* parent = nullptr);
};

extern TMsgForm* MsgForm;
