#pragma once
// Alarm tones: a tone of a frequency for a duration, through the sound card or the PC speaker.
#include <functional>
#include <vector>

namespace tone {

struct ToneRequest {
    int frequency = 0; // Hz
    int duration = 0;  // ms
    bool operator==(const ToneRequest&) const = default;
};

// Sounds the tone and returns when it has played. Where no sound device can be had it stays
// silent and still takes the duration; it never fails. A duration of zero or less returns at once.
void tone(int frequency, int duration);

// For tests: while recording, tones are logged instead of sounded and return at once.
namespace Recording {
void Start();
void Stop();
std::vector<ToneRequest> Played();
void Clear();
} // namespace Recording

} // namespace tone
