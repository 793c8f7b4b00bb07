#include "Recording.h"

#include "engine/Director.h"
#include "engine/InputScript.h"
#include "engine/Keys.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr const char* kSettingPrefix = "# ";

// The host numbers a dialog's answers 1 positive, 0 negative, 2 third.
constexpr int kHostYes = 1;
constexpr int kHostThird = 2;

// Together with scriptAnswerOf() this keeps the host's numbers and the script's answers in step; a
// change to one needs the same change in the other.
int hostAnswerOf(engine::DialogAnswer answer) {
    switch (answer) {
        case engine::DialogAnswer::Yes:
            return kHostYes;
        case engine::DialogAnswer::Third:
            return kHostThird;
        case engine::DialogAnswer::No:
            break;
    }
    return 0;
}

// Any number other than 1 or 2 counts as no.
engine::DialogAnswer scriptAnswerOf(int hostAnswer) {
    return hostAnswer == kHostYes     ? engine::DialogAnswer::Yes
           : hostAnswer == kHostThird ? engine::DialogAnswer::Third
                                      : engine::DialogAnswer::No;
}
}  // namespace

std::vector<services::LocalHost::QueuedAnswer> scriptedAnswers(const std::vector<engine::ScriptedInput>& script) {
    std::vector<services::LocalHost::QueuedAnswer> answers;
    for (const engine::ScriptedInput& input : script) {
        if (input.kind == engine::ScriptedInput::Kind::Answer) {
            answers.push_back({input.frame, hostAnswerOf(input.answer)});
        }
    }
    return answers;
}

bool InputRecorder::open(const std::string& path, long seed, const std::string& scene, bool effectsEnabled) {
    m_path = path;
    // Opening empties a file that is already there.
    m_out.open(path);
    if (!m_out) {
        std::fprintf(stderr, "brinewall: cannot write the recording %s\n", path.c_str());
        return false;
    }
    write("# brinewall recording");
    write(kSettingPrefix + std::string("seed ") + std::to_string(seed));
    write(kSettingPrefix + std::string("scene ") + scene);
    write(kSettingPrefix + std::string("effects ") + (effectsEnabled ? "on" : "off"));
    // This catches failures seen so far; text still in the buffer is checked by finish().
    return static_cast<bool>(m_out);
}

namespace {
// The shape is what the game lays out for: a window larger than a script
// may ask for is written as the largest of the same shape.
engine::Size recordableWindow() {
    const engine::Size window = engine::Director::instance().windowSize();
    const float fit = std::min(
        1.0f, static_cast<float>(engine::kLargestScriptedWindow) / std::max({window.width, window.height, 1.0f}));
    return {std::max(1.0f, std::round(window.width * fit)), std::max(1.0f, std::round(window.height * fit))};
}
}  // namespace

void InputRecorder::recordWindowSize() {
    engine::ScriptedInput input;
    input.frame = engine::Director::instance().frameCount();
    input.kind = engine::ScriptedInput::Kind::Resize;
    const engine::Size window = recordableWindow();
    input.location = {window.width, window.height};
    write(engine::formatScriptedInput(input));
}

void InputRecorder::listenForShapes() {
    // The replay starts on a window of this run's first size (the level laid
    // out, its walls built, as this one's were), and changes shape when this
    // one did.
    const engine::Size window = recordableWindow();
    write(kSettingPrefix + std::string("window ") + std::to_string(static_cast<int>(window.width)) + "x" +
          std::to_string(static_cast<int>(window.height)));
    engine::Director& director = engine::Director::instance();
    director.setVisibleSizeChangedHook([this, relayout = director.visibleSizeChangedHook()] {
        recordWindowSize();
        if (relayout) {
            relayout();
        }
    });
}

void InputRecorder::listen() {
    engine::Director& director = engine::Director::instance();
    director.input().setObserver(
        [this](engine::InputDispatcher::Event event, int id, engine::Vec2 location, std::optional<engine::Key> key) {
            // A shortcut key taps its button itself: the key is what the run received.
            if (id != engine::InputDispatcher::kShortcutTouchId) {
                onInput(event, location, key);
            }
        });
}

void InputRecorder::onInput(engine::InputDispatcher::Event event, engine::Vec2 location,
                            std::optional<engine::Key> key) {
    using Event = engine::InputDispatcher::Event;
    using Kind = engine::ScriptedInput::Kind;
    engine::ScriptedInput input;
    // Input that arrives between frames is applied before the next frame's step,
    // which is the frame a script names.
    input.frame = engine::Director::instance().frameCount();
    input.location = location;
    switch (event) {
        case Event::Began:
            input.kind = Kind::Down;
            break;
        case Event::Moved:
            input.kind = Kind::Move;
            break;
        case Event::Ended:
            input.kind = Kind::Up;
            break;
        case Event::BackKey:
            input.kind = Kind::Back;
            break;
        case Event::KeyDown:
        case Event::KeyUp:
            input.kind = event == Event::KeyDown ? Kind::KeyDown : Kind::KeyUp;
            // An event that comes without a key gets an empty name, so the optional is read only
            // when it holds a value.
            input.key = key ? engine::keyName(*key) : "";
            break;
        case Event::Hover:
            input.kind = Kind::Hover;
            break;
        case Event::Leave:
            input.kind = Kind::Leave;
            break;
    }
    write(engine::formatScriptedInput(input));
}

void InputRecorder::recordAnswer(int answer, std::uint64_t frame) {
    engine::ScriptedInput input;
    // The frame the dialog opened on when it was answered at once, else the
    // frame of the tap or key that answered it: a replay does the same then.
    input.frame = frame;
    input.kind = engine::ScriptedInput::Kind::Answer;
    input.answer = scriptAnswerOf(answer);
    write(engine::formatScriptedInput(input));
}

bool InputRecorder::finish(std::uint64_t frames) {
    // The director may already be gone at the end of a run; then there is no observer to remove.
    if (engine::Director* director = engine::Director::instanceIfAlive()) {
        director->input().setObserver({});
    }
    // The count is known only now, so it ends the file, where readRecordedSettings() finds it as
    // well as in the heading.
    write(kSettingPrefix + std::string("frames ") + std::to_string(frames));
    m_out.close();
    // Closing flushes the buffer, so a full disk can first show here. Stream errors also stick, so
    // an earlier failed write is reported too, as is a recorder that never opened its file.
    if (!m_out) {
        std::fprintf(stderr, "brinewall: cannot write the recording %s\n", m_path.c_str());
        return false;
    }
    return true;
}

void InputRecorder::write(const std::string& line) {
    // Without an open file the line is dropped, so recordAnswer() does nothing in a run that is
    // not being recorded.
    if (m_out.is_open()) {
        m_out << line << '\n';
    }
}
