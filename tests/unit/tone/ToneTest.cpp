/*
 * Checks the tone call in both its modes: while recording is on, requests are logged and return at
 * once; otherwise the call lasts about as long as its tone. Recording is shared by the whole
 * program, so a test that starts it must stop it, or the timing of real output would fail.
 */
#include "platform/tone/Tone.h"

#include <chrono>
#include <gtest/gtest.h>

using tone::ToneRequest;

TEST(Tone, RecordingLogsTonesInOrderAndReturnsAtOnce) {
    tone::Recording::Start();
    const auto start = std::chrono::steady_clock::now();
    tone::tone(1047, 100);
    tone::tone(523, 100);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(tone::Recording::Played(), (std::vector<ToneRequest>{{1047, 100}, {523, 100}}));
    // Played aloud, the two tones would take 200 ms.
    EXPECT_LT(elapsed, std::chrono::milliseconds(100));
    tone::Recording::Clear();
    EXPECT_TRUE(tone::Recording::Played().empty());
    tone::Recording::Stop();
}

TEST(Tone, NoDurationAsksForNothing) {
    tone::Recording::Start();
    tone::tone(1047, 0);
    tone::tone(1047, -5);
    EXPECT_TRUE(tone::Recording::Played().empty());
    tone::Recording::Stop();
}

TEST(Tone, RealOutputTakesItsDurationAndNeverFails) {
    // With or without a sound device the call returns normally after about its duration.
    for (int frequency : {523, 0, 100000}) {
        const auto start = std::chrono::steady_clock::now();
        tone::tone(frequency, 20);
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(19)) << frequency;
    }
}
