#include "series/streaming/DlgRsPort.h"

#include "platform/serial/ComPorts.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>

namespace series::streaming {

TDlgRsPortForm* DlgRsPortForm = nullptr;

namespace {

constexpr int kPanelHeight = 72;
constexpr int kComboMargin = 16;
constexpr int kComboHeight = 24;
constexpr int kPortDigitsFrom = 3; // "COM" and then the number

QString EntryText(int port) {
    return QStringLiteral("COM%1").arg(port);
}

} // namespace

TDlgRsPortForm::TDlgRsPortForm(QWidget* parent) : TPortDialogFrame(parent, kPanelHeight) {
    CBPort = new QComboBox(Panel1);
    CBPort->setObjectName(QStringLiteral("CBPort"));
    CBPort->setEditable(false);
    CBPort->setGeometry(kComboMargin, (kPanelHeight - kComboHeight) / 2, Panel1->width() - 2 * kComboMargin,
                        kComboHeight);
}

void TDlgRsPortForm::FormShow() {
    Centre();
    CBPort->clear();
    // Up to 127 ports are opened one after the other; the hourglass covers that time. A port that
    // another program holds does not open and is not listed.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    for (const int port : OpenableComPorts(kHighestComPort)) CBPort->addItem(EntryText(port));
    QGuiApplication::restoreOverrideCursor();
    CBPort->setCurrentIndex(CBPort->findText(EntryText(SelectedPort)));
}

void TDlgRsPortForm::bbtnOkClick() {
    if (CBPort->currentIndex() < 0) return;
    bool ok = false;
    const int port = CBPort->currentText().mid(kPortDigitsFrom).toInt(&ok);
    if (ok) SelectedPort = port;
}

} // namespace series::streaming
