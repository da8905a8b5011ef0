/*
 * Forwards clicks to OnClick, read at each click, so the handler may be set or replaced later.
 */
#include "platform/ui/SpeedButton.h"

TSpeedButton::TSpeedButton(const QString& name, QWidget* parent) : QToolButton(parent) {
    setObjectName(name);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::clicked, this, [this] {
        if (OnClick) OnClick();
    });
}
