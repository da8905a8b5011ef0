#pragma once
// Helpers that tests share: a scratch directory, scripted boxes, waiting on the event loop.
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <string>

// Makes a fresh directory current for the life of the object, and goes back afterwards.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

// Boxes are logged and answered from the queue while the object lives.
class ScriptedBoxes {
public:
    ScriptedBoxes();
    ~ScriptedBoxes();
};

// While the object lives, no file of the process may grow beyond limit bytes: a write past it fails
// as on a full disk (SIGXFSZ is ignored meanwhile, so the write returns its error).
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long limit);
    ~FileSizeLimit();

private:
    long long previous_;
    void (*previousHandler_)(int);
};

// Counts the ticks of a 50 ms timer while it lives: they go on while the event loop runs, so a
// window that waits on a read without blocking keeps them coming.
class Heartbeat {
public:
    Heartbeat();
    int Beats() const { return beats_; }

private:
    QTimer timer_;
    int beats_ = 0;
};

class TForm;

// Runs the event loop until done() is true or the time-out passes; returns done().
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000);
QByteArray ReadAll(const QString& path);
// Writes bytes as the whole file at path; false when it cannot.
bool WriteAll(const QString& path, const QByteArray& bytes);
// Answers a modal window with answer once it is up: the answer runs inside its modal loop.
void WhileModal(TForm* modal, const std::function<void()>& answer);

// Starts a program binary in a fresh directory under the offscreen platform; true when it is still
// running after ms, and then ended; else false with what it wrote to its error output in *errors.
bool KeepsRunning(const QString& program, int ms, std::string* errors);
