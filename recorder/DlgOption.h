#pragma once
#include "platform/ui/Form.h"

class TDialogOption : public TForm {
    Q_OBJECT
public:
    explicit TDialogOption(QWidget* parent = nullptr);
};

extern TDialogOption* DialogOption;
