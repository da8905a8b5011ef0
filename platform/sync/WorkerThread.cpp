#include "platform/sync/WorkerThread.h"

WorkerThread::~WorkerThread() {
    // A subclass must Stop() in its own destructor; this is the last guard against a running thread.
    Terminate();
    if (thread_.joinable()) thread_.join();
}

void WorkerThread::Start() {
    // A thread object runs once; a terminated one is not started again.
    if (thread_.joinable() || terminated_) return;
    thread_ = std::thread([this] { Execute(); });
}

void WorkerThread::Terminate() {
    terminated_ = true;
    sync_.Cancel();
}

void WorkerThread::Stop() {
    Terminate();
    Wake();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}
