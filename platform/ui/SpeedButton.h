#pragma once
// A flat tool-row button. With a group index and AllowAllUp it is a toggle whose Down state a click
// inverts before the click handler runs; setting Down in code runs no handler.
#include <QToolButton>
#include <functional>

class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    TSpeedButton(const QString& name, QWidget* parent);

    void SetToggle(bool toggle) { setCheckable(toggle); }
    bool Down() const { return isChecked(); }
    void SetDown(bool down) { setChecked(down); }
    // Runs the click handler as a click of the user does (a toggle changes Down first).
    void Click() { click(); }

    std::function<void()> OnClick;
};
