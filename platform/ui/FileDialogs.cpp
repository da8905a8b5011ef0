#include "platform/ui/FileDialogs.h"

#include "platform/ui/DialogScript.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

using Script = DialogScript<FileDialogRecord, DialogReply<QString>>;

// A pattern that matches its letters in either case ("*.tmp" also finds "~WKTZN1.TMP"), also in a
// dialog of the desktop that matches patterns case by case.
QString CaseBlindPattern(const QString& pattern) {
    QString blind;
    for (const QChar c : pattern) {
        if (c.isLetter() && c.toLower() != c.toUpper())
            blind += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else
            blind += c;
    }
    return blind;
}

Script& TheScript() {
    static Script script;
    return script;
}

std::optional<QString> ShowReal(QWidget* owner, const TFileDialog& settings) {
    QFileDialog dialog(owner, settings.Title);
    dialog.setObjectName(settings.DialogKind() == TFileDialog::Save ? QStringLiteral("SaveDialog")
                                                                    : QStringLiteral("OpenDialog"));
    const bool save = settings.DialogKind() == TFileDialog::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save && !settings.OverwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = QtFilters(settings.Filter);
    if (!filters.isEmpty()) {
        // The description shows the patterns as the window writes them.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setNameFilters(filters);
    }
    dialog.setDefaultSuffix(settings.DefaultExt);
    if (!settings.FileName.isEmpty()) dialog.selectFile(settings.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

} // namespace

QStringList QtFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << CaseBlindPattern(pattern);
        result << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return result;
}

QString WithDefaultExtension(const QString& name, const QString& ext) {
    if (name.isEmpty() || ext.isEmpty() || !QFileInfo(name).suffix().isEmpty()) return name;
    return name + QLatin1Char('.') + ext;
}

bool TFileDialog::Execute(QWidget* owner) {
    std::optional<QString> chosen;
    const FileDialogRecord record{kind_, FileName, DefaultExt, Filter, OverwritePrompt};
    if (DialogReply<QString> answer; TheScript().Intercept(record, answer) != Script::Outcome::NotScripted) {
        if (answer.accepted) chosen = answer.value;
        if (chosen) chosen = WithDefaultExtension(*chosen, DefaultExt);
    } else {
        chosen = ShowReal(owner, *this);
    }
    if (!chosen) return false;
    FileName = *chosen;
    return true;
}

namespace FileDialogScript {

void Start() {
    TheScript().Start();
}

void Stop() {
    TheScript().Stop();
}

bool Active() {
    return TheScript().Active();
}

void Answer(const QString& path) {
    TheScript().Queue({true, path});
}

void Cancel() {
    TheScript().Queue({});
}

std::vector<FileDialogRecord> Shown() {
    return TheScript().Shown();
}

void Clear() {
    TheScript().Clear();
}

} // namespace FileDialogScript
