#include "platform/ui/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <deque>
#include <optional>

namespace {

struct Script {
    bool active = false;
    std::deque<std::optional<QString>> answers; // nullopt: Cancel
    std::vector<FileDialogRecord> shown;
};

Script& TheScript() {
    static Script script;
    return script;
}

// "desc|*.a;*.b|desc2|*.c" becomes Qt's "desc (*.a *.b);;desc2 (*.c)".
QStringList QtFilters(const QString& filter) {
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out;
}

QString WithDefaultExt(const QString& name, const QString& defaultExt) {
    if (name.isEmpty() || defaultExt.isEmpty() || !QFileInfo(name).suffix().isEmpty()) return name;
    return name + QLatin1Char('.') + defaultExt;
}

bool Scripted(FileDialogKind kind, FileDialogOptions& options) {
    Script& script = TheScript();
    script.shown.push_back({kind, options});
    if (script.answers.empty()) return false;
    const std::optional<QString> answer = script.answers.front();
    script.answers.pop_front();
    if (!answer || answer->isEmpty()) return false;
    options.fileName = WithDefaultExt(*answer, options.defaultExt);
    return true;
}

bool ShowReal(QWidget* owner, FileDialogKind kind, FileDialogOptions& options) {
    QFileDialog dialog(owner, options.title);
    dialog.setObjectName(kind == FileDialogKind::Open ? QStringLiteral("OpenDialog")
                                                      : QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(kind == FileDialogKind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(kind == FileDialogKind::Open && options.fileMustExist ? QFileDialog::ExistingFile
                                                                             : QFileDialog::AnyFile);
    if (kind == FileDialogKind::Save && !options.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(options.defaultExt);
    const QStringList filters = QtFilters(options.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index =
            options.filterIndex >= 1 && options.filterIndex <= filters.size() ? options.filterIndex : 1;
        dialog.selectNameFilter(filters[index - 1]);
    }
    if (!options.fileName.isEmpty()) dialog.selectFile(options.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    options.fileName = dialog.selectedFiles().front();
    return true;
}

bool Run(QWidget* owner, FileDialogKind kind, FileDialogOptions& options) {
    if (TheScript().active) return Scripted(kind, options);
    return ShowReal(owner, kind, options);
}

} // namespace

bool GetOpenFileName(QWidget* owner, FileDialogOptions& options) {
    return Run(owner, FileDialogKind::Open, options);
}

bool GetSaveFileName(QWidget* owner, FileDialogOptions& options) {
    return Run(owner, FileDialogKind::Save, options);
}

namespace FileDialogScript {
void Start() {
    Script& script = TheScript();
    script.active = true;
    script.answers.clear();
    script.shown.clear();
}
void Stop() {
    Script& script = TheScript();
    script.active = false;
    script.answers.clear();
    script.shown.clear();
}
bool Active() {
    return TheScript().active;
}
void Answer(const QString& fileName) {
    TheScript().answers.emplace_back(fileName);
}
void Cancel() {
    TheScript().answers.emplace_back(std::nullopt);
}
std::vector<FileDialogRecord> Shown() {
    return TheScript().shown;
}
void Clear() {
    TheScript().shown.clear();
}
} // namespace FileDialogScript
