#include "tests/support/Fixtures.h"

#include "platform/ui/Form.h"
#include "platform/ui/MessageBoxes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>

ScratchDir::ScratchDir() : previous_(QDir::currentPath()) {
    QDir::setCurrent(dir_.path());
}

ScratchDir::~ScratchDir() {
    QDir::setCurrent(previous_);
}

ScriptedBoxes::ScriptedBoxes() {
    BoxScript::Start();
}

ScriptedBoxes::~ScriptedBoxes() {
    BoxScript::Stop();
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

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WhileModal(TForm* modal, const std::function<void()>& answer) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [modal, answer, poll] {
        if (!modal->IsModal()) return;
        poll->stop();
        poll->deleteLater();
        answer();
    });
    poll->start(5);
}
