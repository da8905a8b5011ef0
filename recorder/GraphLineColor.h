#pragma once
#include "platform/ui/Form.h"

class TdlgGraphLineColor : public TForm {
    Q_OBJECT
public:
    explicit TdlgGraphLineColor(QWidget* parent = nullptr);
};

extern TdlgGraphLineColor* dlgGraphLineColor;
