#pragma once
// The open and save file dialogs of every window. Filters are written as the windows write them,
// "description|pattern|description|pattern" with patterns such as "*.emf;*.wmf". A test can script the
// dialogs like the message boxes: they are then logged instead of shown and answered from a queue.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

// A file dialog's settings, kept between showings as the windows' dialog components keep them.
class TFileDialog {
public:
    enum Kind { Open, Save };
    explicit TFileDialog(Kind kind) : kind_(kind) {}

    QString FileName;   // preset before Execute, the chosen name after it
    QString DefaultExt; // without the dot; appended to a chosen name that has no extension
    QString Filter;     // "description|pattern|..."
    QString Title;
    bool OverwritePrompt = false; // a save dialog asks before replacing an existing file

    // Shows the dialog; true and FileName set to the chosen path when the user confirms. A cancelled
    // dialog leaves FileName as it was.
    bool Execute(QWidget* owner);
    Kind DialogKind() const { return kind_; }

private:
    Kind kind_;
};

// The Qt filter list of a "description|pattern|..." filter, its patterns matching letters in either
// case, as the original platform's dialogs match names.
QStringList QtFilters(const QString& filter);
// name with ".ext" appended when name has no extension and ext is not empty.
QString WithDefaultExtension(const QString& name, const QString& ext);

struct FileDialogRecord {
    TFileDialog::Kind kind = TFileDialog::Save;
    QString fileName; // the preset name
    QString defaultExt;
    QString filter;
    bool overwritePrompt = false;
};

namespace FileDialogScript {
// From now on dialogs are logged and answered from the queue; an empty queue answers Cancel.
void Start();
void Stop();
bool Active();
void Answer(const QString& path); // the user chooses path
void Cancel();                    // the user cancels
std::vector<FileDialogRecord> Shown();
void Clear();
} // namespace FileDialogScript

// Scripted file dialogs while the object lives.
class ScriptedFileDialogs {
public:
    ScriptedFileDialogs() { FileDialogScript::Start(); }
    ~ScriptedFileDialogs() { FileDialogScript::Stop(); }
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;
};
