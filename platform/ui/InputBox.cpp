#include "platform/ui/InputBox.h"

#include "platform/ui/DialogScript.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using Script = DialogScript<InputRecord, DialogReply<QString>>;

Script& TheScript() {
    static Script script;
    return script;
}

QString ShowReal(QWidget* owner, const InputRecord& box) {
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("InputBox"));
    dialog.setWindowTitle(box.caption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* prompt = new QLabel(box.prompt, &dialog);
    prompt->setObjectName(QStringLiteral("Prompt"));
    auto* edit = new QLineEdit(box.preset, &dialog);
    edit->setObjectName(QStringLiteral("Edit"));
    edit->selectAll();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->setObjectName(QStringLiteral("Buttons"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(prompt);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    return dialog.exec() == QDialog::Accepted ? edit->text() : box.preset;
}

} // namespace

QString InputBox(QWidget* owner, const QString& caption, const QString& prompt, const QString& preset) {
    const InputRecord box{caption, prompt, preset};
    DialogReply<QString> answer;
    if (TheScript().Intercept(box, answer) != Script::Outcome::NotScripted)
        return answer.accepted ? answer.value : preset;
    return ShowReal(owner, box);
}

namespace InputScript {

void Start() {
    TheScript().Start();
}

void Stop() {
    TheScript().Stop();
}

bool Active() {
    return TheScript().Active();
}

void Answer(const QString& text) {
    TheScript().Queue({true, text});
}

void Cancel() {
    TheScript().Queue({});
}

std::vector<InputRecord> Shown() {
    return TheScript().Shown();
}

void Clear() {
    TheScript().Clear();
}

} // namespace InputScript
