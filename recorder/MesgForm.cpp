#include "recorder/MesgForm.h"

TMsgForm* MsgForm = nullptr;

TMsgForm::TMsgForm(QWidget* parent) : TForm(QStringLiteral("MsgForm"), parent) {}
