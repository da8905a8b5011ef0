/*
 * Puts process-wide state under scoped control for tests and drives Qt's event loop for them. The
 * guard objects change the working directory, the box script or the file size limit when built and
 * put it back when destroyed, so guards of one kind must end in reverse order. KeepsRunning takes
 * a ScratchDir of its own, which moves the caller's current directory too until it returns.
 * WaitUntil pumps events itself, while WhileModal relies on a loop that someone else runs.
 */
#include "tests/support/Fixtures.h"

#include "platform/ui/Form.h"
#include "platform/ui/MessageBoxes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <sys/resource.h>

ScratchDir::ScratchDir() : previous_(QDir::currentPath()) {
    QDir::setCurrent(dir_.path());
}

ScratchDir::~ScratchDir() {
    // Runs before dir_ is destroyed, so the process has left the directory by the time
    // QTemporaryDir removes it.
    QDir::setCurrent(previous_);
}

ScriptedBoxes::ScriptedBoxes() {
    BoxScript::Start();
}

ScriptedBoxes::~ScriptedBoxes() {
    BoxScript::Stop();
}

FileSizeLimit::FileSizeLimit(long long limit) {
    rlimit now{};
    getrlimit(RLIMIT_FSIZE, &now);
    previous_ = static_cast<long long>(now.rlim_cur);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Lowers the soft limit and leaves rlim_max alone, since an unprivileged process could not
    // raise a lowered hard limit again in the destructor.
    now.rlim_cur = static_cast<rlim_t>(limit);
    setrlimit(RLIMIT_FSIZE, &now);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit now{};
    getrlimit(RLIMIT_FSIZE, &now);
    now.rlim_cur = static_cast<rlim_t>(previous_);
    setrlimit(RLIMIT_FSIZE, &now);
    std::signal(SIGXFSZ, previousHandler_);
}

Heartbeat::Heartbeat() {
    constexpr int kBeatMs = 50;
    QObject::connect(&timer_, &QTimer::timeout, [this] { ++beats_; });
    timer_.start(kBeatMs);
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

bool KeepsRunning(const QString& program, int ms, std::string* errors) {
    ScratchDir dir;
    QProcess process;
    process.setWorkingDirectory(dir.path());
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(program, {});
    if (!process.waitForStarted()) return false;
    // waitForFinished gives false when the time runs out, which here means that the program is
    // still up.
    const bool running = !process.waitForFinished(ms);
    if (!running && errors) *errors = process.readAllStandardError().toStdString();
    process.kill();
    process.waitForFinished();
    return running;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void WhileModal(TForm* modal, const std::function<void()>& answer) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [modal, answer, poll] {
        if (!modal->IsModal()) return;
        // Stopped before answer runs, because answer may spin the event loop and a further tick
        // would call it twice. The timer is inside its own slot, hence deleteLater.
        poll->stop();
        poll->deleteLater();
        answer();
    });
    poll->start(5);
}
