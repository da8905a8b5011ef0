#pragma once
// The line-colour dialog: the colours of two plots (main- and sub-display data, or maxima and
// minima). They live in the two shapes, for the run of the program; callers read the shapes' brush
// colours when they draw. "Default" gives the program's own pair.
#include "platform/ui/Form.h"

#include <QColor>
#include <QFrame>
#include <functional>

class QPushButton;

// A small bar filled with its brush colour.
class TShape : public QFrame {
    Q_OBJECT
public:
    TShape(const QString& name, QWidget* parent);
    QColor BrushColor() const { return brush_; }
    void SetBrushColor(const QColor& color);

private:
    QColor brush_;
};

// The colours "Default" puts into the two shapes.
struct TLineColorDefaults {
    QColor Line1;
    QColor Line2;
};
inline const TLineColorDefaults kMainSubLineColors{Qt::blue, Qt::red};

class TdlgGraphLineColor : public TForm {
    Q_OBJECT
public:
    explicit TdlgGraphLineColor(QWidget* parent = nullptr, const TLineColorDefaults& defaults = kMainSubLineColors);

    QFrame* Bevel1;
    TShape* ShapeLineColor1; // main data
    TShape* ShapeLineColor2; // sub data
    QPushButton* btnLineColor1;
    QPushButton* btnLineColor2;
    QPushButton* btnDefault;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // The system colour dialog: starts at color and, when the user confirms, sets it and gives true.
    // Tests put a script of their own here.
    std::function<bool(QColor& color)> ColorDialog1;

    void FormCreate();
    void btnLineColor1Click();
    void btnLineColor2Click();
    void btnDefaultClick();

protected:
    void FormShow() override;

private:
    void PickColor(TShape* shape);

    TLineColorDefaults defaults_;
};

extern TdlgGraphLineColor* dlgGraphLineColor;
