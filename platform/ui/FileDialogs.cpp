/*
 * Runs the open and save dialogs from one settings object. Execute first offers the showing to the
 * shared script and turns to ShowReal, which copies the settings into a fresh QFileDialog, only
 * when no script runs. Both ways end in an optional path, where no value means cancelled, and
 * FileName is written only when there is one.
 */
#include "platform/ui/FileDialogs.h"

#include "platform/ui/DialogScript.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

using Script = DialogScript<FileDialogRecord, DialogReply<QString>>;

// Built on first use and shared by Execute and the FileDialogScript functions.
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
    // A save may name a file that does not exist yet; an open may not.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save && !settings.OverwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = QtFilters(settings.Filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(settings.DefaultExt);
    if (!settings.FileName.isEmpty()) dialog.selectFile(settings.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

} // namespace

QStringList QtFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Parts are taken in pairs, so a last description without a pattern is dropped, and an empty
    // filter, which splits into one empty part, gives no filters.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A description that already ends in its patterns, as "CSV files(*.csv)", shows them once;
        // the dialog takes the patterns from those parentheses (matching without regard to case).
        const QString shown = QLatin1Char('(') + patterns + QLatin1Char(')');
        // "Pictures|*.emf;*.wmf" becomes "Pictures (*.emf *.wmf)".
        if (description.endsWith(shown, Qt::CaseInsensitive))
            result << description;
        else
            result << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return result;
}

QString WithDefaultExtension(const QString& name, const QString& ext) {
    // With "txt", "report" becomes "report.txt", while "data.v2" stays as it is because "v2"
    // counts as its extension.
    if (name.isEmpty() || ext.isEmpty() || !QFileInfo(name).suffix().isEmpty()) return name;
    return name + QLatin1Char('.') + ext;
}

bool TFileDialog::Execute(QWidget* owner) {
    std::optional<QString> chosen;
    const FileDialogRecord record{kind_, FileName, DefaultExt, Filter, OverwritePrompt};
    // An empty queue leaves answer as constructed, not accepted, and so counts as a cancel.
    if (DialogReply<QString> answer; TheScript().Intercept(record, answer) != Script::Outcome::NotScripted) {
        if (answer.accepted) chosen = answer.value;
        // The real dialog adds the extension through its default suffix; a scripted path has to
        // get it here.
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
    // An empty reply has accepted false.
    TheScript().Queue({});
}

std::vector<FileDialogRecord> Shown() {
    return TheScript().Shown();
}

void Clear() {
    TheScript().Clear();
}

} // namespace FileDialogScript
