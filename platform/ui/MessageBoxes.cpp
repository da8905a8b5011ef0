#include "platform/ui/MessageBoxes.h"

#include "platform/sync/GuiThread.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/SystemMetrics.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace {

using Script = DialogScript<BoxRecord, int>;

constexpr int kTitleBarExtras = 5; // the window icon, three buttons and their spacing, in caption heights

Script& TheScript() {
    static Script script;
    return script;
}

std::vector<int> ButtonsOf(BoxButtons buttons) {
    switch (buttons) {
    case BoxButtons::Ok:
        return {IDOK};
    case BoxButtons::OkCancel:
        return {IDOK, IDCANCEL};
    case BoxButtons::AbortRetryIgnore:
        return {IDABORT, IDRETRY, IDIGNORE};
    case BoxButtons::YesNoCancel:
        return {IDYES, IDNO, IDCANCEL};
    case BoxButtons::YesNo:
        return {IDYES, IDNO};
    case BoxButtons::RetryCancel:
        return {IDRETRY, IDCANCEL};
    }
    return {IDOK};
}

QMessageBox::StandardButton QtButton(int result) {
    switch (result) {
    case IDOK:
        return QMessageBox::Ok;
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDABORT:
        return QMessageBox::Abort;
    case IDRETRY:
        return QMessageBox::Retry;
    case IDIGNORE:
        return QMessageBox::Ignore;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon QtIcon(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::None:
        return QMessageBox::NoIcon;
    case BoxIcon::Error:
        return QMessageBox::Critical;
    case BoxIcon::Warning:
        return QMessageBox::Warning;
    case BoxIcon::Question:
        return QMessageBox::Question;
    case BoxIcon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// A box at least as wide as its caption needs on the title bar, beside the bar's icon and buttons.
void MakeRoomForCaption(QMessageBox& dialog, const QString& caption) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (grid == nullptr) return;
    QFont title = dialog.font();
    title.setBold(true);
    const int width =
        QFontMetrics(title).horizontalAdvance(caption) + kTitleBarExtras * GetSystemMetrics(SM_CYCAPTION);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

int ShowReal(QWidget* owner, const BoxRecord& box) {
    QMessageBox dialog(QtIcon(box.icon), box.caption, box.text, QMessageBox::NoButton, owner);
    dialog.setObjectName(QStringLiteral("MessageBox"));
    MakeRoomForCaption(dialog, box.caption);
    QMessageBox::StandardButtons buttons;
    for (int result : ButtonsOf(box.buttons)) buttons |= QtButton(result);
    dialog.setStandardButtons(buttons);
    dialog.setDefaultButton(QtButton(box.defaultButton));
    const auto pressed = dialog.exec();
    for (int result : ButtonsOf(box.buttons))
        if (QtButton(result) == pressed) return result;
    // Closed with the window's close box: the cancel answer where there is one, as the original.
    const auto all = ButtonsOf(box.buttons);
    return std::find(all.begin(), all.end(), IDCANCEL) != all.end() ? IDCANCEL : all.front();
}

} // namespace

int MessageBox(QWidget* owner, const QString& text, const QString& caption, BoxButtons buttons, BoxIcon icon,
               int defaultButton) {
    const auto all = ButtonsOf(buttons);
    BoxRecord box{caption,         text, icon, buttons, defaultButton == 0 ? all.front() : defaultButton,
                  owner != nullptr};
    const bool inGui = gui::IsGuiThread();
    if (!inGui) box.hasOwner = false;
    // A worker thread's box is logged but takes no answer: nobody in the GUI waits for it.
    int answer = box.defaultButton;
    if (TheScript().Intercept(box, answer, inGui) != Script::Outcome::NotScripted)
        return inGui ? answer : IDOK;
    if (!inGui) {
        box.hasOwner = false;
        gui::Post([box] { ShowReal(nullptr, box); });
        return IDOK;
    }
    return ShowReal(owner, box);
}

int ShowMessageById(QWidget* owner, int captionId, int messageId) {
    const auto icon = captionId == kWarningCaptionId ? BoxIcon::Warning : BoxIcon::Error;
    return MessageBox(owner, LoadStr(messageId), FormatStr(captionId, messageId), BoxButtons::Ok, icon);
}

void ShowFileWriteError(QWidget* owner, const QString& path, const QString& reason) {
    MessageBox(owner, QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason),
               QApplication::applicationDisplayName(), BoxButtons::Ok, BoxIcon::Error);
}

namespace BoxScript {

void Start() {
    TheScript().Start();
}

void Stop() {
    TheScript().Stop();
}

bool Active() {
    return TheScript().Active();
}

void Answer(int result) {
    TheScript().Queue(result);
}

std::vector<BoxRecord> Shown() {
    return TheScript().Shown();
}

void Clear() {
    TheScript().Clear();
}

} // namespace BoxScript
