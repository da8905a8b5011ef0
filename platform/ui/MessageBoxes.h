#pragma once
// Every message box of the program goes through here. A test can script it: the boxes are then
// logged instead of shown, and answered from a queue, so nothing waits for a person.
#include <QString>
#include <vector>

class QWidget;

enum class BoxIcon { None, Error, Warning, Question, Information };
enum class BoxButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };

// The answers, numbered as the original's box results.
enum BoxResult : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

constexpr int kErrorCaptionId = 9999;   // "Error[E%d]"
constexpr int kWarningCaptionId = 8999; // "Warning[W%d]"

struct BoxRecord {
    QString caption;
    QString text;
    BoxIcon icon = BoxIcon::None;
    BoxButtons buttons = BoxButtons::Ok;
    int defaultButton = IDOK;
    bool hasOwner = false;
};

// Shows a modal box and returns the button pressed. defaultButton 0 means the first button.
// From a thread other than the GUI thread the box is shown by the GUI thread later, without an
// owner, and IDOK is returned at once.
int MessageBox(QWidget* owner, const QString& text, const QString& caption, BoxButtons buttons, BoxIcon icon,
               int defaultButton = 0);

// The caption format captionId (9999 or 8999) filled with messageId, the text of messageId, one OK
// button, the warning icon for 8999 and the error icon otherwise.
int ShowMessageById(QWidget* owner, int captionId, int messageId);

// The box of a file that could not be written: 'Cannot create file "path". reason', under the
// program's name, with the error icon and one OK button.
void ShowFileWriteError(QWidget* owner, const QString& path, const QString& reason);

namespace BoxScript {
// From now on boxes are logged and answered from the queue; an empty queue answers the default button.
void Start();
void Stop();
bool Active();
void Answer(int result);
std::vector<BoxRecord> Shown();
void Clear();
} // namespace BoxScript
