#pragma once
// What every modal dialog of the program offers tests: while a script runs, each showing is logged
// and answered from a queue instead of waiting for a person.
#include <deque>
#include <mutex>
#include <vector>

// The queued answer of a dialog that can be cancelled: accepted with its value, or cancelled.
template <typename T> struct DialogReply {
    bool accepted = false;
    T value{};
};

template <typename Record, typename Answer> class DialogScript {
public:
    void Start() {
        std::lock_guard lock(mutex_);
        active_ = true;
        answers_.clear();
        shown_.clear();
    }
    void Stop() {
        std::lock_guard lock(mutex_);
        active_ = false;
        answers_.clear();
    }
    bool Active() const {
        std::lock_guard lock(mutex_);
        return active_;
    }
    void Queue(Answer answer) {
        std::lock_guard lock(mutex_);
        answers_.push_back(std::move(answer));
    }
    std::vector<Record> Shown() const {
        std::lock_guard lock(mutex_);
        return shown_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        shown_.clear();
    }

    enum class Outcome { NotScripted, Answered, Unanswered };

    // With no script running: NotScripted, and the dialog is shown for real. Otherwise the showing
    // is logged and the next queued answer, if there is one and consume is true, is moved into
    // answer (Answered); else answer is left alone (Unanswered).
    Outcome Intercept(const Record& record, Answer& answer, bool consume = true) {
        std::lock_guard lock(mutex_);
        if (!active_) return Outcome::NotScripted;
        shown_.push_back(record);
        if (!consume || answers_.empty()) return Outcome::Unanswered;
        answer = std::move(answers_.front());
        answers_.pop_front();
        return Outcome::Answered;
    }

private:
    mutable std::mutex mutex_;
    bool active_ = false;
    std::deque<Answer> answers_;
    std::vector<Record> shown_;
};
