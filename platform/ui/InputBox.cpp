#include "platform/ui/InputBox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <deque>
#include <mutex>

namespace {

struct ScriptedAnswer {
    bool ok = false; // false: Cancel
    QString text;
};

struct Script {
    std::mutex mutex;
    bool active = false;
    std::deque<ScriptedAnswer> answers;
    std::vector<InputRecord> shown;
};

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
    {
        auto& script = TheScript();
        std::lock_guard lock(script.mutex);
        if (script.active) {
            script.shown.push_back(box);
            if (script.answers.empty()) return preset;
            const ScriptedAnswer answer = script.answers.front();
            script.answers.pop_front();
            return answer.ok ? answer.text : preset;
        }
    }
    return ShowReal(owner, box);
}

namespace InputScript {

void Start() {
    auto& script = TheScript();
    std::lock_guard lock(script.mutex);
    script.active = true;
    script.answers.clear();
    script.shown.clear();
}

void Stop() {
    auto& script = TheScript();
    std::lock_guard lock(script.mutex);
    script.active = false;
    script.answers.clear();
}

bool Active() {
    auto& script = TheScript();
    std::lock_guard lock(script.mutex);
    return script.active;
}

void Answer(const QString& text) {
    auto& script = TheScript();
    std::lock_guard lock(script.mutex);
    script.answers.push_back(ScriptedAnswer{true, text});
}

void Cancel() {
    auto& script = TheScript();
    std::lock_guard lock(script.mutex);
    script.answers.push_back(ScriptedAnswer{});
}

std::vector<InputRecord> Shown() {
    auto& script = TheScript();
    std::lock_guard lock(script.mutex);
    return script.shown;
}

void Clear() {
    auto& script = TheScript();
    std::lock_guard lock(script.mutex);
    script.shown.clear();
}

} // namespace InputScript
