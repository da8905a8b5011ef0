#pragma once
#include "platform/ui/Form.h"

class TFormImport : public TForm {
    Q_OBJECT
public:
    explicit TFormImport(QWidget* parent = nullptr);
};

extern TFormImport* FormImport;
