/*
 * Checks that a recording's text is parsed into settings, inputs and answers, and that an unusable
 * one is refused with a telling error. The cases are glued together from a shared header, input
 * lines and ending, with one part left out or replaced.
 */
#include "watch/BWWatchRecording.h"

#include <gtest/gtest.h>

#include <string>

namespace {
const std::string kHeader = "# brinewall recording\n# seed 7\n# scene level:1:4\n# effects off\n";
// Each line starts with its frame number. The four lines give three inputs, as the answer goes to
// its own list, where yes becomes 1.
const std::string kTaps = "0 down 10 20\n0 up 10 20\n5 answer yes\n9 back\n";
const std::string kEnd = "# frames 120\n# hash 0123456789abcdef\n# stars 2\n";
}  // namespace

TEST(WatchRecordingTest, ARecordingGivesItsSettingsInputsAndAnswers) {
    BWWatchRecording recording;
    std::string error;
    ASSERT_TRUE(BWWatchRecording::parse(kHeader + kTaps + kEnd, recording, error)) << error;
    EXPECT_EQ(recording.seed, 7);
    EXPECT_EQ(recording.pack, 1);
    EXPECT_EQ(recording.level, 4);
    EXPECT_FALSE(recording.effects);
    EXPECT_EQ(recording.frames, 120u);
    EXPECT_EQ(recording.hash, "0123456789abcdef");
    EXPECT_EQ(recording.stars, 2);
    ASSERT_EQ(recording.inputs.size(), 3u) << "answers are kept apart";
    EXPECT_EQ(recording.inputs[2].kind, engine::ScriptedInput::Kind::Back);
    EXPECT_EQ(recording.answers, std::vector<int>{1});
}

TEST(WatchRecordingTest, ARecordingThatCannotBeWatchedSaysWhy) {
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"no hash", kHeader + kTaps + "# frames 120\n", "hash"},
        {"no seed", "# scene level:1:4\n" + kTaps + kEnd, "seed"},
        {"survival", "# seed 7\n# scene survival\n" + kTaps + kEnd, "level"},
        {"a level out of the campaign", "# seed 7\n# scene level:3:0\n" + kTaps + kEnd, "level"},
        {"no frame count", kHeader + kTaps + "# hash 01\n", "frame count"},
        {"a bad line", kHeader + "3 wave hello\n" + kEnd, "line 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BWWatchRecording recording;
        std::string error;
        EXPECT_FALSE(BWWatchRecording::parse(c.text, recording, error));
        // Looks only for the telling word, so the rest of the message may change freely.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}
