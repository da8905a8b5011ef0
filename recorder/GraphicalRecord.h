#pragma once
#include "platform/ui/Form.h"

class TGraphicalForm : public TForm {
    Q_OBJECT
public:
    explicit TGraphicalForm(QWidget* parent = nullptr);

    bool Empty = true;    // the sample buffer holds nothing
    bool Unsaved = false; // samples were taken or loaded since the last save

    // Saves the buffer through the save dialog; Unsaved is false afterwards when it was saved.
    virtual void sbtnSaveFileClick();
};

extern TGraphicalForm* GraphicalForm;
