#pragma once
// What a script makes a meter do, step by step: frames and the faults between them. A streaming
// meter takes a step whenever its line is free, a polled meter one for every request it answers.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace serialemu {

// The order a streaming meter sends the bytes of a frame in; a byte that marks the frame's start
// stays first.
enum class ByteOrder { Ascending, Reversed, Shuffled };

struct Step {
    enum class Kind {
        Frame,  // the frame in `bytes`, `count` times
        Silent, // nothing, for `count` frames or requests
        Pause,  // the line stays quiet for `ms`
        Noise,  // `count` bytes that start no frame
        Cut,    // the last frame's first `at` bytes only, `count` times
        Gap,    // the last frame with a pause of `ms` after its first `at` bytes, `count` times
        HangUp, // the line goes; back after `ms` (never when 0)
        Delay,  // from now on a polled meter waits `ms` before it answers
        Order,  // from now on frames go out in `order`
    };
    Kind kind = Kind::Frame;
    std::vector<uint8_t> bytes;
    int count = 1;
    int ms = 0;
    int at = 0;
    ByteOrder order = ByteOrder::Ascending;
};

enum class WhenDone {
    Loop, // start the steps again (the default)
    Hold, // keep playing the last frame (quiet when there was none)
};

class StepQueue {
public:
    void Add(Step step);
    // The sequence starts anew with what is added next.
    void Clear();
    void SetWhenDone(WhenDone whenDone) { whenDone_ = whenDone; }

    // The step to play now, with a count of one; settings steps (Delay, Order) are handed to apply
    // on the way. Empty when nothing is left to play.
    std::optional<Step> Next(const std::function<void(const Step&)>& apply);
    // The frame played last, for Cut and Gap; empty before the first.
    const std::vector<uint8_t>& LastFrame() const { return lastFrame_; }

private:
    std::vector<Step> steps_;
    std::size_t index_ = 0;
    int used_ = 0;
    WhenDone whenDone_ = WhenDone::Loop;
    std::vector<uint8_t> lastFrame_;
};

} // namespace serialemu
