#pragma once
// A modal box that asks for one line of text. Like the message boxes it can be scripted for tests:
// while the script runs the boxes are logged and answered from a queue instead of shown.
#include <QString>
#include <vector>

class QWidget;

// Shows caption, prompt and an edit field preset with text; returns the text typed on OK, and the
// preset text when the user cancels.
QString InputBox(QWidget* owner, const QString& caption, const QString& prompt, const QString& preset);

struct InputRecord {
    QString caption;
    QString prompt;
    QString preset;
};

namespace InputScript {
// From now on input boxes are logged and answered from the queue; an empty queue answers Cancel.
void Start();
void Stop();
bool Active();
void Answer(const QString& text); // the user types text and presses OK
void Cancel();                    // the user presses Cancel
std::vector<InputRecord> Shown();
void Clear();
} // namespace InputScript
