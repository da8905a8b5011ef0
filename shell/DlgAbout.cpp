/*
 * Shows a fixed-size box whose text is one read-only memo, rebuilt from the string list lines_.
 * FormCreate, run at the end of the constructor, fills the list from the string table, so
 * ModelStringId must be set before the form is made. A left click on the icon reaches Image1Click
 * through the event filter; it opens the cable, reads version and serial number and closes it
 * again. Later changes go through SetLine, which keeps list and memo alike.
 */
#include "shell/DlgAbout.h"

#include "link/Hid_ctrl_001.h"
#include "platform/ui/StringTable.h"
#include "shell/Build.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSysInfo>

TDlgAboutForm* DlgAboutForm = nullptr;

namespace {

constexpr int kClientWidth = 374, kClientHeight = 270;
constexpr int kSystemLine = 6, kFirmwareLine = 7, kSerialLine = 8;
constexpr int kIconSize = 32;
const char* const kIconResource = ":/icons/7.svg";
const char* const kLogoResource = ":/bitmaps/10.png";

// Only the low byte counts, so callers need not mask: 0x0102 gives "02", and shifted right by 8 it
// gives "01".
QString Hex2(unsigned value) {
    return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

// "System: " with the system's family and its major and minor version.
QString SystemLine() {
    // The minor version is cut at a hyphen because toInt gives 0 for text that is not all number:
    // "6.8-rc2" yields 6 and 8. A version of fewer than two parts counts as unknown.
    QString family = QSysInfo::kernelType();
    const QStringList version = QSysInfo::kernelVersion().split(QLatin1Char('.'));
    if (family.isEmpty() || version.size() < 2) return QStringLiteral("System: Unknown ");
    family[0] = family[0].toUpper();
    const int major = version[0].toInt();
    const int minor = version[1].section(QLatin1Char('-'), 0, 0).toInt();
    return QStringLiteral("System: %1 %2.%3").arg(family).arg(major).arg(minor);
}

} // namespace

TDlgAboutForm::TDlgAboutForm(QWidget* parent, AboutBoxContent content)
    : TForm(QStringLiteral("DlgAboutForm"), parent), content_(content) {
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(8, 8, 358, 218);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    // QLabel has no click signal, so the form watches the label's events itself.
    Image1->installEventFilter(this);

    ImageLogo = new QLabel(Panel1);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));

    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(64, 4, 290, 210);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setFrameStyle(QFrame::NoFrame);
    QFont font(QStringLiteral("Courier New"), 12);
    font.setItalic(true);
    Memo1->setFont(font);
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    palette.setColor(QPalette::Text, Qt::blue);
    Memo1->setPalette(palette);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(150, 236, 75, 25);
    SetDefaultButton(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });

    FormCreate();
}

void TDlgAboutForm::FormCreate() {
    if (auto* screen = QApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
    if (QFile::exists(QLatin1String(kLogoResource))) {
        ImageLogo->setPixmap(QPixmap(QLatin1String(kLogoResource)));
        ImageLogo->adjustSize();
    }
    Image1->setPixmap(QIcon(QLatin1String(kIconResource)).pixmap(kIconSize, kIconSize));
    Image1->resize(kIconSize, kIconSize);
    // Centred in the strip left of the memo: (64 - 32) / 2 = 16 across and 109 - 16 = 93 down.
    Image1->move((Memo1->x() - Image1->width()) / 2, Panel1->height() / 2 - Image1->height() / 2);

    // Nine lines with the cable's, seven without. SetLine does not check its index, so FormShow
    // and Image1Click return early when the list is the short one.
    lines_ = QStringList((content_.CableLines ? kSerialLine : kSystemLine) + 1, QString());
    lines_[0] = LoadStr(ModelStringId);
    for (int i = 0; i < static_cast<int>(content_.ProgramStrings.size()); ++i)
        lines_[i + 1] = LoadStr(content_.ProgramStrings[i]);
    lines_[kSystemLine] = SystemLine();
    Memo1->setPlainText(lines_.join(QLatin1Char('\n')));
    Memo1->setReadOnly(true);
    ImageLogo->hide();
}

// Blanks the cable's lines at each show, so that a reading from an earlier show is not taken for
// the present cable's.
void TDlgAboutForm::FormShow() {
    if (!content_.CableLines) return;
    SetLine(kFirmwareLine, QString());
    SetLine(kSerialLine, QString());
}

// Without a cable both lines go blank; with one, a failed read blanks just its own line.
void TDlgAboutForm::Image1Click() {
    if (!content_.CableLines) return;
    CableDevice handle = OpenMeterCable(kCableVendorId, kCableProductId);
    if (!handle) {
        SetLine(kFirmwareLine, QString());
        SetLine(kSerialLine, QString());
        return;
    }
    hid::Attributes attributes;
    // The high byte comes first: version 0x0102 shows as 01.02.
    SetLine(kFirmwareLine, handle->GetAttributes(attributes)
                               ? QStringLiteral("Cable Firmware ver.:") +
                                     Hex2(attributes.VersionNumber >> 8) + QLatin1Char('.') +
                                     Hex2(attributes.VersionNumber)
                               : QString());
    hid::SerialBytes serial{};
    const bool haveSerial = handle->GetSerialNumber(serial);
    handle.reset();
    QString text;
    if (haveSerial) {
        text = QStringLiteral("Cable SN : ");
        // Last byte first: an array that ends in 0x34, 0x12 starts the number with 1234.
        for (auto byte = serial.rbegin(); byte != serial.rend(); ++byte) text += Hex2(*byte);
    }
    SetLine(kSerialLine, text);
}

bool TDlgAboutForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Image1Click();
        return true;
    }
    return TForm::eventFilter(watched, event);
}

void TDlgAboutForm::SetLine(int line, const QString& text) {
    // An unchanged line leaves the memo alone, since setPlainText replaces the whole text.
    if (lines_[line] == text) return;
    lines_[line] = text;
    Memo1->setPlainText(lines_.join(QLatin1Char('\n')));
}
