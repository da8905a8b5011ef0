/*
 * Plays a square-wave beep and returns when it is over. It tries ALSA first, then the PC speaker's
 * input device; if neither works, or the frequency is out of range, it sleeps for the duration
 * instead. While recording is active, a request is only stored under the recorder's mutex and the
 * call returns at once, with no sound or delay.
 */
#include "platform/tone/Tone.h"

#include <alsa/asoundlib.h>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <linux/input.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace tone {
namespace {

constexpr unsigned kSampleRate = 48000;
constexpr unsigned kLatencyUs = 30000;
constexpr int16_t kAmplitude = 6000; // a square wave at about a fifth of full scale
constexpr const char* kPcmDevice = "default";
constexpr const char* kSpeakerDevice = "/dev/input/by-path/platform-pcspkr-event-spkr";

struct Recorder {
    std::mutex mutex;
    bool active = false;
    std::vector<ToneRequest> played;
};

Recorder& TheRecorder() {
    static Recorder recorder;
    return recorder;
}

// ALSA reports a missing card on stderr; a missing card is no error here.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

bool PlayAlsa(int frequency, int duration) {
    static std::once_flag quiet;
    std::call_once(quiet, [] { snd_lib_error_set_handler(QuietAlsa); });

    snd_pcm_t* pcm = nullptr;
    // Opened without blocking, so a busy device does not stall the caller.
    if (snd_pcm_open(&pcm, kPcmDevice, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return false;
    // Back to blocking mode, so that the writes and the drain below wait for the device instead of
    // failing with EAGAIN.
    bool ok = snd_pcm_nonblock(pcm, 0) == 0 &&
              snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate, 1,
                                 kLatencyUs) == 0;
    if (ok) {
        // Multiplied before dividing, so parts of a second count: 100 ms gives 48000 * 100 / 1000
        // = 4800 frames.
        const auto frames =
            static_cast<snd_pcm_uframes_t>(kSampleRate) * static_cast<unsigned>(duration) / 1000;
        std::vector<int16_t> samples(frames);
        // Kept as a fraction, so the pitch holds when the period is no whole number of frames.
        // 1000 Hz gives 48 frames, 24 high and 24 low.
        const double period = static_cast<double>(kSampleRate) / frequency;
        for (snd_pcm_uframes_t i = 0; i < frames; ++i)
            samples[i] = std::fmod(static_cast<double>(i), period) < period / 2 ? kAmplitude : -kAmplitude;
        snd_pcm_uframes_t done = 0;
        while (ok && done < frames) {
            // A write may take fewer frames than offered, so the loop advances by the count
            // returned. After an error that can be recovered, such as an underrun, the same frames
            // are offered again.
            const auto written = snd_pcm_writei(pcm, samples.data() + done, frames - done);
            if (written >= 0) {
                done += static_cast<snd_pcm_uframes_t>(written);
            } else if (snd_pcm_recover(pcm, static_cast<int>(written), 1) < 0) {
                ok = false;
            }
        }
        // Waits until the queued frames have been played; closing at once would cut off the end.
        if (ok) snd_pcm_drain(pcm);
    }
    snd_pcm_close(pcm);
    return ok;
}

bool PlaySpeaker(int frequency, int duration) {
    const int fd = ::open(kSpeakerDevice, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    auto send = [fd](int value) {
        input_event event{};
        event.type = EV_SND;
        event.code = SND_TONE;
        event.value = value;
        return ::write(fd, &event, sizeof event) == static_cast<ssize_t>(sizeof event);
    };
    const bool ok = send(frequency);
    // The tone sounds until the 0 event below, so this sleep sets its length.
    if (ok) std::this_thread::sleep_for(std::chrono::milliseconds(duration));
    send(0); // the speaker is switched off in every case
    ::close(fd);
    return ok;
}

} // namespace

void tone(int frequency, int duration) {
    if (duration <= 0) return;
    {
        auto& recorder = TheRecorder();
        std::lock_guard lock(recorder.mutex);
        if (recorder.active) {
            recorder.played.push_back({frequency, duration});
            return;
        }
    }
    // Above zero keeps the period's division valid; below 24000 Hz, half the sample rate, a period
    // spans more than two frames.
    if (frequency > 0 && frequency < static_cast<int>(kSampleRate / 2)) {
        if (PlayAlsa(frequency, duration)) return;
        if (PlaySpeaker(frequency, duration)) return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(duration));
}

namespace Recording {

void Start() {
    auto& recorder = TheRecorder();
    std::lock_guard lock(recorder.mutex);
    recorder.active = true;
    recorder.played.clear();
}

// What was recorded stays available through Played() until the next Start() or Clear().
void Stop() {
    auto& recorder = TheRecorder();
    std::lock_guard lock(recorder.mutex);
    recorder.active = false;
}

std::vector<ToneRequest> Played() {
    auto& recorder = TheRecorder();
    std::lock_guard lock(recorder.mutex);
    return recorder.played;
}

void Clear() {
    auto& recorder = TheRecorder();
    std::lock_guard lock(recorder.mutex);
    recorder.played.clear();
}

} // namespace Recording

} // namespace tone
