/*
 * Plays a meter's script as a queue that gives out one repeat per call. Next hands settings to the
 * caller on its way to a playable step, and index_ and used_ keep the place between calls. After
 * the last step the script starts again, or the last frame is held.
 */
#include "tests/emulators/serial/Steps.h"

#include <algorithm>

namespace serialemu {
namespace {

bool IsSetting(const Step& step) {
    return step.kind == Step::Kind::Delay || step.kind == Step::Kind::Order;
}

// Steps whose count is not a number of repeats.
bool PlaysOnce(const Step& step) {
    return step.kind == Step::Kind::Noise || step.kind == Step::Kind::Pause ||
           step.kind == Step::Kind::HangUp;
}

} // namespace

void StepQueue::Add(Step step) {
    steps_.push_back(std::move(step));
}

void StepQueue::Clear() {
    steps_.clear();
    index_ = 0;
    used_ = 0;
}

std::optional<Step> StepQueue::Next(const std::function<void(const Step&)>& apply) {
    for (int pass = 0; pass < 2; ++pass) {
        while (index_ < steps_.size()) {
            const Step& step = steps_[index_];
            if (IsSetting(step)) {
                apply(step);
                ++index_;
                continue;
            }
            Step one = step;
            // A count of 3 gives the step on three calls before index_ moves; 0 or less still
            // plays it once.
            if (PlaysOnce(step) || ++used_ >= std::max(1, step.count)) {
                ++index_;
                used_ = 0;
            }
            if (!PlaysOnce(one)) one.count = 1;
            if (one.kind == Step::Kind::Frame) lastFrame_ = one.bytes;
            return one;
        }
        // Without this test a script of settings alone would apply them again and still find
        // nothing to play.
        const bool playable =
            std::any_of(steps_.begin(), steps_.end(), [](const Step& s) { return !IsSetting(s); });
        if (whenDone_ != WhenDone::Loop || !playable) break;
        index_ = 0;
        used_ = 0;
    }
    if (lastFrame_.empty()) return std::nullopt;
    Step hold;
    hold.bytes = lastFrame_;
    return hold;
}

} // namespace serialemu
