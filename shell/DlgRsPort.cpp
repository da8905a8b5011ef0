#include "shell/DlgRsPort.h"

#include "platform/serial/ComPorts.h"
#include "shell/Globalvar.h"

#include <QFrame>
#include <QRadioButton>
#include <algorithm>

TDlgRsPortForm* DlgRsPortForm = nullptr;

namespace {

constexpr int kPanelMargin = 8;
constexpr int kRadioLeft = 24;
constexpr int kRadioColumnWidth = 104;
constexpr int kRadioTop = 16;
constexpr int kRadioRowHeight = 36;
constexpr int kRadioWidth = 80;
constexpr int kRadioHeight = 20;
static_assert(TDlgRsPortForm::kPortButtons == kProbedComPorts, "one button for each probed port");

int ButtonCount(int portButtons) {
    return std::clamp(portButtons, 1, TDlgRsPortForm::kPortButtons);
}

// Two buttons a row.
int PanelHeight(int portButtons) {
    return kRadioTop + (ButtonCount(portButtons) + 1) / 2 * kRadioRowHeight + kPanelMargin;
}

} // namespace

TDlgRsPortForm::TDlgRsPortForm(int portButtons, QWidget* parent)
    : TPortDialogFrame(parent, PanelHeight(portButtons)), portButtons_(ButtonCount(portButtons)) {
    QRadioButton** named[kPortButtons] = {&rbtnCom1, &rbtnCom2, &rbtnCom3, &rbtnCom4,
                                          &rbtnCom5, &rbtnCom6, &rbtnCom7, &rbtnCom8};
    for (int i = 0; i < portButtons_; ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(PortNames[i + 1].data()), Panel1);
        button->setObjectName(QStringLiteral("rbtnCom%1").arg(i + 1));
        // Odd ports in the left column, even ports in the right one.
        button->setGeometry(kRadioLeft + (i % 2) * kRadioColumnWidth, kRadioTop + (i / 2) * kRadioRowHeight,
                            kRadioWidth, kRadioHeight);
        *named[i] = button;
        buttons_[static_cast<size_t>(i)] = button;
    }
}

std::span<QRadioButton* const> TDlgRsPortForm::PortButtons() const {
    return std::span(buttons_).first(static_cast<size_t>(portButtons_));
}

void TDlgRsPortForm::FormShow() {
    Centre();
    const auto buttons = PortButtons();
    const auto devices = ComPortTable();
    for (int n = 1; n <= portButtons_; ++n) {
        QRadioButton* button = buttons[static_cast<size_t>(n - 1)];
        button->setEnabled(ComPortAvailable[static_cast<size_t>(n - 1)] != 0);
        // The device behind the name, so that a user finds the adapter.
        const auto index = static_cast<size_t>(n - 1);
        button->setToolTip(index < devices.size() ? QString::fromStdString(devices[index]) : QString());
    }
    // A port that did not open at start-up is shown checked all the same, but greyed; a port
    // without a button changes no button.
    if (PortNumber >= 1 && PortNumber <= portButtons_) buttons[static_cast<size_t>(PortNumber - 1)]->setChecked(true);
}

void TDlgRsPortForm::bbtnOkClick() {
    const auto buttons = PortButtons();
    for (int n = 1; n <= portButtons_; ++n) {
        if (buttons[static_cast<size_t>(n - 1)]->isChecked()) {
            PortNumber = n;
            return;
        }
    }
}
