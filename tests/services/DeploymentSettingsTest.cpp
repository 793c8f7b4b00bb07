// The deployment settings file: read key by key over the defaults, later
// files over earlier ones, and every unusable line reported with its number.
#include "DeploymentSettings.h"
#include "ServicesTestSupport.h"

#include <sys/stat.h>

#include <fstream>
#include <set>

using services::DeploymentSettings;
using services_test::TempDir;

namespace {

// Checks how settings text becomes a DeploymentSettings, both from a string through parse and from
// a list of files through loadDeploymentSettings. Values start as the defaults and are replaced
// key by key, while a problems list gathers the messages and an optional read list names the files
// that were really used. The shipped file is located from this source file's own path, two folders
// up and then into services, so the source tree must be present when the tests run. The other file
// tests build their input in a temporary folder of their own.
const std::string kShippedFile =
    (std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "services" / services::kDeploymentFileName)
        .lexically_normal()
        .string();

// Starts from the defaults, so a key missing from the text keeps its default. The name "test.ini"
// is what messages begin with, and the test of bad lines depends on it.
DeploymentSettings parse(const std::string& text, std::vector<std::string>& problems) {
    DeploymentSettings settings = services::defaultDeploymentSettings();
    services::parseDeploymentSettings(text, "test.ini", settings, problems);
    return settings;
}

// The store link is left out because an empty one is a permitted value.
TEST(DeploymentSettingsTest, TheDefaultsAreComplete) {
    DeploymentSettings d = services::defaultDeploymentSettings();
    EXPECT_FALSE(d.gameTitle.empty());
    EXPECT_FALSE(d.storeName.empty());
    EXPECT_FALSE(d.leaderboard.empty());
    // A set drops duplicates, so the full size together with no empty entry shows that the
    // identifiers are all filled in and all different.
    std::set<std::string> distinct(d.achievements.begin(), d.achievements.end());
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(services::kAchievementCount));
    EXPECT_EQ(distinct.count(""), 0u);
}

TEST(DeploymentSettingsTest, TheShippedFileIsCleanAndSetsEveryValue) {
    std::vector<std::string> problems, read;
    DeploymentSettings s = services::loadDeploymentSettings({kShippedFile}, problems, &read);
    // Without this stop a missing file would leave the defaults in place, and the later checks
    // could pass on those.
    ASSERT_EQ(read, std::vector<std::string>{kShippedFile}) << "the game ships " << kShippedFile;
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    // Every achievement is named in the file itself, not left to the defaults.
    std::string text = services_test::readFile(kShippedFile);
    for (int i = 0; i < services::kAchievementCount; ++i) {
        // The line break in front ties the key to the start of a line, so a commented-out key does
        // not count, and the " =" behind keeps achievement.1 from matching achievement.10. The
        // shipped file must therefore keep one space before the equals sign, and an achievement
        // key cannot stand on its very first line.
        EXPECT_NE(text.find("\nachievement." + std::to_string(i) + " ="), std::string::npos) << i;
    }
    std::set<std::string> distinct(s.achievements.begin(), s.achievements.end());
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(services::kAchievementCount));
    EXPECT_EQ(s.gameTitle, "Brinewall");
}

TEST(DeploymentSettingsTest, ReadsEachKey) {
    std::vector<std::string> problems;
    // The text mixes what editors and people produce: a UTF-8 byte order mark, both kinds of line
    // end, both comment signs, a blank line, spaces around key and value, and quotes that must be
    // stripped. The link contains a second equals sign, so a line has to be split at the first
    // one. The unknown key must pass without a complaint.
    DeploymentSettings s = parse(
        "\xEF\xBB\xBF# a comment\r\n"
        "; another\n"
        "\n"
        "game_title = Brinewall Deluxe\r\n"
        "  store_name=\"the Deep Shop\"  \n"
        "store_link = https://example.org/brinewall?from=game\n"
        "leaderboard = board.total\n"
        "achievement.0 = first\n"
        "achievement.49 = last\n"
        "some_future_key = anything at all\n",
        problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(s.gameTitle, "Brinewall Deluxe");
    EXPECT_EQ(s.storeName, "the Deep Shop");
    EXPECT_EQ(s.storeLink, "https://example.org/brinewall?from=game");
    EXPECT_EQ(s.leaderboard, "board.total");
    EXPECT_EQ(s.achievements[0], "first");
    EXPECT_EQ(s.achievements[49], "last");
    EXPECT_EQ(s.achievements[1], services::defaultDeploymentSettings().achievements[1])
        << "untouched keys keep the default";
}

TEST(DeploymentSettingsTest, ReportsBadLinesAndKeepsTheValueBefore) {
    struct Case {
        const char* line;
        const char* complaint;  // part of the message
    };
    // The achievement cases surround the valid range 0 to 49 and the number's form: one past the
    // end, negative, no digits at all, and digits followed by a letter.
    const Case cases[] = {
        {"just some words", "key = value"},
        {"= value", "no key"},
        {"game_title =", "game_title needs a value"},
        {"store_name = ", "store_name needs a value"},
        {"store_link = ftp://example.org/file", "store_link"},
        {"store_link = file:///etc/passwd", "store_link"},
        {"store_link = https://example.org/a b", "store_link"},
        {"leaderboard =", "leaderboard"},
        {"leaderboard = two words", "leaderboard"},
        {"achievement.50 = late", "achievement.50"},
        {"achievement.-1 = early", "achievement.-1"},
        {"achievement.x = what", "achievement.x"},
        {"achievement. = none", "achievement."},
        {"achievement.07x = trailing", "achievement.07x"},
        {"achievement.3 =", "achievement.3 needs an identifier"},
        {"achievement.3 = has space", "achievement.3 needs an identifier"},
    };
    const DeploymentSettings defaults = services::defaultDeploymentSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> problems;
        DeploymentSettings s = parse(std::string("# header\ngame_title = Fine\n") + c.line + "\n", problems);
        ASSERT_EQ(problems.size(), 1u);
        // rfind with position 0 can match only at the start, so this is a "begins with" check.
        EXPECT_EQ(problems[0].rfind("test.ini:3: ", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find(c.complaint), std::string::npos) << problems[0];
        EXPECT_EQ(s.gameTitle, "Fine") << "good lines still count";
        EXPECT_EQ(s.storeName, defaults.storeName);
        EXPECT_EQ(s.storeLink, defaults.storeLink);
        EXPECT_EQ(s.leaderboard, defaults.leaderboard);
        // Comparing all identifiers also catches a value stored under the wrong index, such as
        // achievement.07x being taken for 7.
        EXPECT_EQ(s.achievements, defaults.achievements);
    }
}

// The link is set first and then emptied, which shows that the empty value replaces the earlier
// one instead of being ignored. The same form is an error for game_title and store_name.
TEST(DeploymentSettingsTest, AnEmptyStoreLinkIsAllowed) {
    std::vector<std::string> problems;
    DeploymentSettings s = parse("store_link = https://example.org/x\nstore_link =\n", problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(s.storeLink, "");
}

TEST(DeploymentSettingsTest, LaterFilesOverrideEarlierOnesKeyByKey) {
    TempDir dir;
    std::string shipped = dir.file("shipped.ini");
    std::string local = dir.file("local.ini");
    services_test::writeFile(shipped, "game_title = Shipped\nstore_link = https://example.org/shipped\n");
    // The second file sets no title, so the first file's title must come through, and its broken
    // line must not cost the good line above it.
    services_test::writeFile(local, "store_link = https://example.org/local\nbroken line\n");

    std::vector<std::string> problems, read;
    // The missing file stands in the middle to show that loading goes on past it.
    DeploymentSettings s = services::loadDeploymentSettings({shipped, dir.file("missing.ini"), local}, problems, &read);
    EXPECT_EQ(s.gameTitle, "Shipped");
    EXPECT_EQ(s.storeLink, "https://example.org/local");
    EXPECT_EQ(read, (std::vector<std::string>{shipped, local})) << "a missing file is skipped";
    ASSERT_EQ(problems.size(), 1u);
    // Line numbers start again in each file: the broken line is the second of local.ini.
    EXPECT_EQ(problems[0], local + ":2: expected \"key = value\"");
}

TEST(DeploymentSettingsTest, FallsBackToTheDefaultsWhenNothingCanBeRead) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("a-folder.ini"));
    // Opening a pipe for reading normally waits for a writer, and /dev/zero has no end, so a
    // loader that simply opened and read these would hang the test.
    ASSERT_EQ(::mkfifo(dir.file("a-pipe.ini").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", dir.file("endless.ini"));
    {
        std::ofstream huge(dir.file("huge.ini"), std::ios::binary);
        // Seeking ahead and writing one byte gives a file of 64 MiB plus one byte without writing
        // all of its contents. The enclosing block closes the stream, so the full size is there
        // before loading starts.
        huge.seekp(64 * 1024 * 1024);
        huge.put('\n');
    }
    std::vector<std::string> problems, read;
    const std::vector<std::string> unusable = {dir.file("a-folder.ini"), dir.file("a-pipe.ini"),
                                               dir.file("endless.ini"), dir.file("huge.ini")};
    // The empty name and the absent file are skipped silently, so six names lead to four problems.
    std::vector<std::string> files = {"", dir.file("absent.ini")};
    files.insert(files.end(), unusable.begin(), unusable.end());
    DeploymentSettings s = services::loadDeploymentSettings(files, problems, &read);
    DeploymentSettings d = services::defaultDeploymentSettings();
    EXPECT_EQ(s.gameTitle, d.gameTitle);
    EXPECT_EQ(s.storeLink, d.storeLink);
    EXPECT_EQ(s.achievements, d.achievements);
    EXPECT_TRUE(read.empty());
    ASSERT_EQ(problems.size(), unusable.size()) << "only the unusable files are problems";
    // Problems come in the order of the file list, which is what lets index 3 below stand for the
    // huge file.
    for (std::size_t i = 0; i < unusable.size(); ++i) {
        EXPECT_EQ(problems[i].rfind(unusable[i] + ": ", 0), 0u) << problems[i];
    }
    EXPECT_NE(problems[3].find("larger than"), std::string::npos) << problems[3];
}

TEST(DeploymentSettingsTest, SurvivesAnyBytes) {
    std::string noise;
    for (int i = 0; i < 4096; ++i) {
        // 131 is odd, so 256 steps in a row give every byte value once, and 4096 steps go round 16
        // times. Zero bytes and line breaks are therefore part of the noise.
        noise += static_cast<char>((i * 131 + 7) % 256);
    }
    std::vector<std::string> problems;
    // The leading line break ends the last noisy line, so the title stands on a line of its own.
    // The problems are not checked, since their number depends on how the noise falls into lines.
    DeploymentSettings s = parse(noise + "\ngame_title = Still here\n", problems);
    EXPECT_EQ(s.gameTitle, "Still here");
}

}  // namespace
