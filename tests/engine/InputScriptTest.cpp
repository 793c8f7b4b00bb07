/*
 * Checks the text form of input in both directions: parseInputScript turns lines into
 * ScriptedInput records, formatScriptedInput turns a record back into a line, and
 * applyScriptedInput plays a record on the running director. Target layers count the taps that
 * reach them, and an observer on the dispatcher hears the events themselves. The last tests turn
 * to readRecordedSettings, which takes a recording's settings from the lines that begin with #,
 * the same lines the script parser passes over as comments.
 */
#include "EngineFixture.h"
#include "engine/InputScript.h"
#include "engine/Touch.h"

#include <optional>
#include <string>

using namespace engine;

namespace {
class Target : public Layer {
public:
    // Touches have to be switched on for the layer, and the area set, before a test sends any
    // input; the area is in the same coordinates as the touch locations.
    static Target* create(Rect area) {
        auto* t = makeAutoreleased<Target>();
        t->init();
        t->m_area = area;
        t->setTouchEnabled(true);
        return t;
    }
    // Claims a touch by where it begins. The count goes up in onTouchEnded, which does not look at
    // the place again, so the tests rely on an end reaching just the layer that claimed the
    // beginning.
    bool onTouchBegan(Touch& touch) override { return m_area.containsPoint(touch.location); }
    void onTouchEnded(Touch&) override { ++taps; }
    int taps = 0;

private:
    Rect m_area;
};
}  // namespace

using InputScriptTest = EngineTest;

TEST_F(InputScriptTest, ParsesEveryActionInFrameOrder) {
    std::vector<ScriptedInput> script;
    std::string error;
    // Eight lines make six records: the comment and the blank line yield nothing, and the carriage
    // return after the first action must not end up in its last number.
    ASSERT_TRUE(parseInputScript("# a comment\n\n3 down 4.5 6\r\n4 move 7 8\n5 up 7 8\n6 back\n7 key f11\n7 tap 1 2\n",
                                 script, error))
        << error;
    ASSERT_EQ(script.size(), 6u);
    EXPECT_EQ(script[0].frame, 3u);
    EXPECT_EQ(script[0].kind, ScriptedInput::Kind::Down);
    EXPECT_EQ(script[0].location, Vec2(4.5f, 6));
    EXPECT_EQ(script[4].key, "f11");
    EXPECT_EQ(script[5].kind, ScriptedInput::Kind::Tap) << "lines of one frame keep their order";
}

TEST_F(InputScriptTest, BadLinesAreReportedWithTheirNumber) {
    // The expected text need only be a part of the message, so some rows give no more than its
    // beginning. The rows also fix that blank and comment lines count towards the line number,
    // that key and answer names are matched by case, and that "nan" is not taken as a number.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"x tap 1 2", "line 1: expected a frame number"},
        {"1 tap 1", "line 1: \"tap\" needs two numbers"},
        {"1 tap 1 2\n2 jump", "line 2: unknown action \"jump\""},
        {"1 back now", "line 1: unexpected \"now\""},
        {"1 key", "line 1: \"key\" needs a key name"},
        {"1 key spce", "line 1: unknown key \"spce\""},
        {"1 keydown", "line 1: \"keydown\" needs a key name"},
        {"1 keyup Space", "line 1: unknown key \"Space\""},
        {"1 hover 3", "line 1: \"hover\" needs two numbers"},
        {"1 leave 3", "line 1: unexpected \"3\""},
        {"1 tap nan 3", "line 1: \"tap\" needs two numbers"},
        {"1 tap 1 2\n\n3 answer maybe", "line 3: unknown answer \"maybe\" (yes, no, third)"},
        {"1 answer Yes", "line 1: unknown answer \"Yes\""},
        {"1 answer", "line 1: \"answer\" needs yes, no or third"},
        {"1 answer no thanks", "line 1: unexpected \"thanks\""},
        {"1", "line 1: expected an action"},
        {"10 tap 1 2\n# later\n9 back", "line 3: frame 9 comes before frame 10 of line 1"},
        {"1 resize 800", "line 1: \"resize\" needs a width and a height"},
        {"1 resize 0 600", "line 1: \"resize\" needs a width and a height"},
        {"1 resize 4097 600", "line 1: \"resize\" needs a width and a height in whole pixels, from 1 to 4096"},
        {"1 resize 800.5 600", "line 1: \"resize\" needs a width"},
        {"1 resize -800 600", "line 1: \"resize\" needs a width"},
        {"1 resize 800 600 1", "line 1: unexpected \"1\""},
    };
    for (const auto& c : cases) {
        std::vector<ScriptedInput> script;
        std::string error;
        EXPECT_FALSE(parseInputScript(c.text, script, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
        // Holds even where earlier lines were good: "1 tap 1 2" followed by "2 jump" leaves no
        // record behind, so a caller cannot play half a script.
        EXPECT_TRUE(script.empty());
    }
}

TEST_F(InputScriptTest, AScriptedTapReachesTheNodeUnderIt) {
    Scene* scene = runScene();
    Target* left = Target::create({0, 0, 100, 100});
    Target* right = Target::create({300, 0, 100, 100});
    scene->addChild(left);
    scene->addChild(right);
    std::vector<ScriptedInput> script;
    std::string error;
    ASSERT_TRUE(parseInputScript("1 tap 350 50\n2 down 50 50\n3 up 50 50\n", script, error));
    // The records name frames 1 to 3, yet no frame is run here: applying one acts at once, and
    // waiting for its frame is up to the caller.
    for (const auto& input : script) {
        applyScriptedInput(input, nullptr);
    }
    // The down and up pair at 50,50 counts for the left layer and the single tap at 350,50 for the
    // right one.
    EXPECT_EQ(left->taps, 1);
    EXPECT_EQ(right->taps, 1);
}

// A recording writes what the dispatcher heard as script lines; read back,
// they must be the very same actions, to the last bit of every coordinate.
TEST_F(InputScriptTest, RecordedLinesReadBackExactly) {
    std::vector<ScriptedInput> heard;
    auto record = [&](ScriptedInput::Kind kind, Vec2 where) {
        ScriptedInput input;
        // Stamped with the director's count at the moment of the event, which is 3 for all four
        // events because no frame runs between them.
        input.frame = Director::instance().frameCount();
        input.kind = kind;
        input.location = where;
        heard.push_back(input);
    };
    // Whatever is not a began, moved or ended touch is taken for the back key. That holds here
    // because nothing else is sent while the observer is set.
    Director::instance().input().setObserver([&](InputDispatcher::Event event, int, Vec2 where, std::optional<Key>) {
        record(event == InputDispatcher::Event::Began   ? ScriptedInput::Kind::Down
               : event == InputDispatcher::Event::Moved ? ScriptedInput::Kind::Move
               : event == InputDispatcher::Event::Ended ? ScriptedInput::Kind::Up
                                                        : ScriptedInput::Kind::Back,
               where);
    });
    driver->runFrames(3);
    // These values are chosen to be hard to write down: a third has no finite decimal form, and
    // 1e-7 is lost if a fixed number of places is printed. Too few digits would show up in the
    // exact comparison below.
    driver->touchDown({1218.56006f, 1.0f / 3.0f});
    driver->touchMove({0.1f, 719.999f});
    driver->touchUp({1e-7f, 360});
    driver->backKey();
    // The observer captures locals of this test, so it is removed before they go; the tap that
    // follows must leave the count at four.
    Director::instance().input().setObserver({});
    driver->tap({5, 5});
    ASSERT_EQ(heard.size(), 4u) << "the observer hears only while it is set";

    std::string text;
    for (const ScriptedInput& input : heard) {
        text += formatScriptedInput(input) + "\n";
    }
    std::vector<ScriptedInput> read;
    std::string error;
    ASSERT_TRUE(parseInputScript(text, read, error)) << error;
    ASSERT_EQ(read.size(), heard.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        // Compared with the literal 3, not with what was heard, so a wrong stamp cannot agree with
        // itself.
        EXPECT_EQ(read[i].frame, 3u) << text;
        EXPECT_EQ(read[i].kind, heard[i].kind) << text;
        EXPECT_EQ(read[i].location.x, heard[i].location.x) << text;
        EXPECT_EQ(read[i].location.y, heard[i].location.y) << text;
    }
}

// A recording's answer lines read back as the answers written, in their
// order, among the other actions of their frames; the scene hears none of them.
TEST_F(InputScriptTest, AResizeReadsBackAndReachesNoNode) {
    std::vector<ScriptedInput> script;
    std::string error;
    // The largest and the smallest side a resize line allows, in one line. The width travels in
    // the location's x and the height in its y.
    ASSERT_TRUE(parseInputScript("7 resize 4096 1\n", script, error)) << error;
    ASSERT_EQ(script.size(), 1u);
    EXPECT_EQ(script[0].kind, ScriptedInput::Kind::Resize);
    EXPECT_EQ(script[0].location, Vec2(4096, 1));
    EXPECT_EQ(formatScriptedInput(script[0]), "7 resize 4096 1");
    // The host resizes its window; the scene hears nothing of the line itself.
    bool heard = false;
    // One flag serves both ways out, the dispatcher's observer and the handler passed to
    // applyScriptedInput, so a single check covers them.
    Director::instance().input().setObserver(
        [&](InputDispatcher::Event, int, Vec2, std::optional<Key>) { heard = true; });
    applyScriptedInput(script[0], [&](const std::string&, bool) { heard = true; });
    Director::instance().input().setObserver({});
    EXPECT_FALSE(heard);
}

TEST_F(InputScriptTest, AnswersReadBackInOrderAndReachNoNode) {
    Scene* scene = runScene();
    Target* target = Target::create({0, 0, 100, 100});
    scene->addChild(target);
    // Yes comes twice and the order is not that of any list of names, so dropping a repeat or
    // sorting the answers would fail the comparison.
    const DialogAnswer written[] = {DialogAnswer::Third, DialogAnswer::Yes, DialogAnswer::No, DialogAnswer::Yes};
    std::string text = "3 tap 50 50\n";
    // Counts up from 4, which puts the four answers on frames 4 to 7, after the tap on frame 3.
    std::uint64_t frame = 4;
    for (DialogAnswer answer : written) {
        ScriptedInput input;
        input.frame = frame++;
        input.kind = ScriptedInput::Kind::Answer;
        input.answer = answer;
        text += formatScriptedInput(input) + "\n";
    }
    EXPECT_NE(text.find("4 answer third\n5 answer yes\n6 answer no\n"), std::string::npos) << text;
    std::vector<ScriptedInput> read;
    std::string error;
    // The added tap shares frame 7 with the last answer, so an answer and a touch in one frame are
    // covered as well.
    ASSERT_TRUE(parseInputScript(text + "7 tap 50 50\n", read, error)) << error;
    std::vector<DialogAnswer> answers;
    for (const ScriptedInput& input : read) {
        if (input.kind == ScriptedInput::Kind::Answer) {
            answers.push_back(input.answer);
        }
        // Answers are applied too, not just collected: the two taps must then be all that the
        // layer has counted.
        applyScriptedInput(input, nullptr);
    }
    EXPECT_EQ(answers, std::vector<DialogAnswer>(std::begin(written), std::end(written)));
    EXPECT_EQ(target->taps, 2) << "only the taps touch the scene";
}

namespace {
// One setting of a recording as text, or nothing when it is absent: lets one
// table hold every setting's good and bad lines.
std::optional<std::string> settingText(const RecordedSettings& settings, const std::string& name) {
    if (name == "seed") {
        return settings.seed ? std::optional(std::to_string(*settings.seed)) : std::nullopt;
    }
    // The scene is a plain string, so an empty one stands for absent; the settings around it are
    // optionals.
    if (name == "scene") {
        return settings.scene.empty() ? std::nullopt : std::optional(settings.scene);
    }
    if (name == "effects") {
        // The first test asks whether the setting is there, the second what it says, so a recorded
        // "off" is not mistaken for a missing one.
        return settings.effects ? std::optional(*settings.effects ? "on" : "off") : std::nullopt;
    }
    if (name == "frames") {
        return settings.frames ? std::optional(std::to_string(*settings.frames)) : std::nullopt;
    }
    if (name == "window") {
        // Cast to whole numbers so that the text reads "1x1", as in the recording, without
        // decimals.
        return settings.window ? std::optional(std::to_string(static_cast<int>(settings.window->width)) + "x" +
                                               std::to_string(static_cast<int>(settings.window->height)))
                               : std::nullopt;
    }
    // A name with no field of its own, such as "hash" or "stars", is looked up among the others.
    const auto other = settings.others.find(name);
    return other == settings.others.end() ? std::nullopt : std::optional(other->second);
}
}  // namespace

TEST(RecordedSettingsTest, EachSettingIsReadBackAndABadOneStaysAbsent) {
    // The rows mark the edges: 2147483647 is the largest 32-bit signed seed and one more is
    // absent, not wrapped; window sides run from 1 to 4096; the # needs a space after it; a second
    // value on a seed line spoils it; and of two hash lines the later one counts.
    struct Case {
        const char* text;
        const char* setting;
        const char* expected;  // null: absent
    } cases[] = {
        {"# seed 0\n", "seed", "0"},
        {"# seed 2147483647\n", "seed", "2147483647"},
        {"# seed 2147483648\n", "seed", nullptr},
        {"# seed -1\n", "seed", nullptr},
        {"# seed 12 34\n", "seed", nullptr},
        {"# seed\n", "seed", nullptr},
        {"#seed 3\n", "seed", nullptr},
        {"12 tap 1 2\n", "seed", nullptr},
        {"# scene level:0:3\r\n", "scene", "level:0:3"},
        {"# effects on\n", "effects", "on"},
        {"# effects off\n", "effects", "off"},
        {"# effects maybe\n", "effects", nullptr},
        {"# frames 0\n", "frames", "0"},
        {"# frames 5120\r\n", "frames", "5120"},
        {"# frames 5e3\n", "frames", nullptr},
        {"# window 1x1\n", "window", "1x1"},
        {"# window 4096x4096\n", "window", "4096x4096"},
        {"# window 4097x720\n", "window", nullptr},
        {"# window 0x720\n", "window", nullptr},
        {"# window 1280x\n", "window", nullptr},
        {"# window 1280\n", "window", nullptr},
        {"# hash 0123456789abcdef\n", "hash", "0123456789abcdef"},
        {"# hash 01\n# hash 02\n", "hash", "02"},
        {"# seed 3\n", "hash", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<std::string> read = settingText(readRecordedSettings(c.text), c.setting);
        // A null expectation means the setting must be absent, which differs from present with a
        // zero: "# frames 0" has to read back as "0".
        if (c.expected) {
            EXPECT_EQ(read, std::optional<std::string>(c.expected));
        } else {
            EXPECT_EQ(read, std::nullopt);
        }
    }
}

TEST(RecordedSettingsTest, AWholeHeadingIsReadAroundTheScriptLines) {
    // The frames and stars lines stand after a tap, so reading must go on past the first script
    // line to the end of the text.
    const RecordedSettings settings = readRecordedSettings(
        "# brinewall recording\n# seed 7\n# scene level:1:4\n# effects off\n# window 1920x1080\n"
        "0 tap 10 20\n# frames 120\n# stars 2\n");
    // An absent optional is unequal to any value, so this also checks that the seed is there. The
    // window is dereferenced below and therefore needs the ASSERT first.
    EXPECT_EQ(settings.seed, 7);
    EXPECT_EQ(settings.scene, "level:1:4");
    EXPECT_EQ(settings.effects, false);
    EXPECT_EQ(settings.frames, 120u);
    ASSERT_TRUE(settings.window);
    EXPECT_EQ(settings.window->width, 1920);
    EXPECT_EQ(settings.window->height, 1080);
    EXPECT_EQ(settings.others.at("stars"), "2");
}
