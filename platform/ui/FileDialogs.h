#pragma once
// The open and save dialogs of the program. Like the message boxes, a test can script them: the
// dialogs are then logged instead of shown and answered from a queue of file names.
#include <QString>
#include <vector>

class QWidget;

struct FileDialogOptions {
    QString title;
    // Added to a chosen name that has no extension ("g53", without the dot); empty adds nothing.
    QString defaultExt;
    // In: the name the dialog starts with. Out: the chosen name when the dialog returns true.
    QString fileName;
    // Pairs of description and patterns separated by "|": "Data files(*.g53)|*.g53|All|*.*";
    // several patterns of one entry are separated by ";".
    QString filter;
    int filterIndex = 1;          // 1-based entry of filter chosen at the start
    bool overwritePrompt = false; // save: ask before an existing file is replaced
    bool fileMustExist = false;   // open: only existing files may be chosen
};

// Shows the dialog modally; true with options.fileName set when the user confirms a name.
bool GetOpenFileName(QWidget* owner, FileDialogOptions& options);
bool GetSaveFileName(QWidget* owner, FileDialogOptions& options);

enum class FileDialogKind { Open, Save };

struct FileDialogRecord {
    FileDialogKind kind = FileDialogKind::Open;
    FileDialogOptions options; // as the caller passed them
};

namespace FileDialogScript {
// From now on dialogs are logged and answered from the queue; an empty queue answers Cancel.
void Start();
void Stop();
bool Active();
// The next dialog confirms this name (the default extension is added as the dialog would).
void Answer(const QString& fileName);
// The next dialog is cancelled.
void Cancel();
std::vector<FileDialogRecord> Shown();
void Clear();
} // namespace FileDialogScript
