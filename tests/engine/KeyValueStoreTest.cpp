#include "engine/KeyValueStore.h"
#include "engine/Log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

using engine::KeyValueStore;
namespace fs = std::filesystem;

namespace {
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory = fs::temp_directory_path() / ("bw-store-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(directory);
        KeyValueStore::setDataDirectory(directory.string());
        engine::setLogSink([this](const std::string& line) { logged += line + "\n"; });
    }
    void TearDown() override {
        KeyValueStore::releaseInstance();
        engine::setLogSink(nullptr);
        fs::remove_all(directory);
    }
    // Forgets the in-memory store so the next access reads the file again.
    KeyValueStore& reopen() {
        KeyValueStore::setDataDirectory("");
        KeyValueStore::setDataDirectory(directory.string());
        return KeyValueStore::instance();
    }
    std::string fileText() {
        std::ifstream in(directory / KeyValueStore::kFileName, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path directory;
    std::string logged;
};
}  // namespace

TEST_F(KeyValueStoreTest, ValuesSurviveAFlushAndARestart) {
    auto& store = KeyValueStore::instance();
    EXPECT_EQ(store.getInteger("missing", 42), 42);
    store.setBool("soundEnabled", false);
    store.setInteger("negative", -2147483647 - 1);
    store.setString("awkward key\nwith = signs", "spaces, % signs,\ttabs\nand lines");
    store.setString("empty", "");
    ASSERT_TRUE(store.flush());

    auto& again = reopen();
    EXPECT_FALSE(again.getBool("soundEnabled", true));
    EXPECT_EQ(again.getInteger("negative"), -2147483647 - 1);
    EXPECT_EQ(again.getString("awkward key\nwith = signs"), "spaces, % signs,\ttabs\nand lines");
    EXPECT_TRUE(again.hasKey("empty"));
    EXPECT_EQ(again.getString("empty", "fallback"), "");
    EXPECT_TRUE(logged.empty()) << logged;
}

TEST_F(KeyValueStoreTest, UnflushedChangesAreNotOnDisk) {
    KeyValueStore::instance().setInteger("a", 1);
    KeyValueStore::instance().flush();
    KeyValueStore::instance().setInteger("a", 2);
    std::map<std::string, std::string> values;
    std::string error;
    ASSERT_TRUE(KeyValueStore::parse(fileText(), values, error)) << error;
    EXPECT_EQ(values["a"], "1");
}

TEST_F(KeyValueStoreTest, ValuesOfAnotherTypeReadAsTheFallback) {
    auto& store = KeyValueStore::instance();
    store.setString("word", "hello");
    store.setString("huge", "99999999999999999999");
    store.setInteger("number", 7);
    EXPECT_EQ(store.getInteger("word", -1), -1);
    EXPECT_EQ(store.getInteger("huge", -1), -1);
    EXPECT_EQ(store.getBool("word", true), true);
    EXPECT_EQ(store.getString("number"), "7");
}

TEST_F(KeyValueStoreTest, DamagedFilesAreKeptAsideAndTheGameStartsOnDefaults) {
    std::map<std::string, std::string> good = {{"levels", "4321"}, {"money", "100"}};
    const std::string valid = KeyValueStore::serialize(good);
    struct Case {
        const char* name;
        std::string contents;
    } cases[] = {
        {"cut short", valid.substr(0, valid.size() / 2)},
        {"one byte changed",
         [&] {
             std::string s = valid;
             s[s.find("4321")] = '9';
             return s;
         }()},
        {"not ours", "<xml>hello</xml>\n"},
        {"empty", ""},
        {"binary noise", std::string("\x89PNG\0\0\xff\xfe", 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeyValueStore::releaseInstance();
        fs::remove_all(directory);
        fs::create_directories(directory);
        {
            std::ofstream out(directory / KeyValueStore::kFileName, std::ios::binary);
            out << c.contents;
        }
        logged.clear();
        auto& store = reopen();
        EXPECT_EQ(store.getString("money", "none"), "none");
        EXPECT_NE(logged.find(".damaged-1"), std::string::npos) << logged;
        std::ifstream kept(directory / (std::string(KeyValueStore::kFileName) + ".damaged-1"), std::ios::binary);
        std::stringstream keptText;
        keptText << kept.rdbuf();
        EXPECT_EQ(keptText.str(), c.contents);
        // New progress is saved normally afterwards.
        store.setInteger("money", 5);
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(reopen().getInteger("money"), 5);
    }
}

TEST_F(KeyValueStoreTest, ASecondDamagedFileDoesNotOverwriteTheFirst) {
    fs::create_directories(directory);
    for (int round = 1; round <= 2; ++round) {
        KeyValueStore::releaseInstance();
        std::ofstream(directory / KeyValueStore::kFileName) << "garbage " << round;
        reopen();
    }
    EXPECT_TRUE(fs::exists(directory / (std::string(KeyValueStore::kFileName) + ".damaged-1")));
    EXPECT_TRUE(fs::exists(directory / (std::string(KeyValueStore::kFileName) + ".damaged-2")));
}

// A child process flushes an ever-growing counter as fast as it can; we kill
// it at random moments. Whatever is on disk afterwards must be one complete
// flushed state: every key holds the same round number.
TEST_F(KeyValueStoreTest, AKilledWriterLeavesTheLastFlushedStateComplete) {
    std::mt19937 random(12345);
    int previous = -1;
    for (int attempt = 0; attempt < 12; ++attempt) {
        KeyValueStore::releaseInstance();
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto& store = KeyValueStore::instance();
            for (int round = store.getInteger("round", 0) + 1;; ++round) {
                store.setInteger("round", round);
                for (int k = 0; k < 50; ++k) {
                    store.setString("key" + std::to_string(k),
                                    std::string(static_cast<std::size_t>(k * 7), 'x') + std::to_string(round));
                }
                store.flush();
            }
        }
        ::usleep(2000 + random() % 20000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        auto& store = reopen();
        EXPECT_TRUE(logged.empty()) << logged;
        int round = store.getInteger("round", 0);
        EXPECT_GE(round, previous);
        if (round > 0) {
            for (int k = 0; k < 50; ++k) {
                EXPECT_EQ(store.getString("key" + std::to_string(k)),
                          std::string(static_cast<std::size_t>(k * 7), 'x') + std::to_string(round));
            }
        }
        previous = round;
    }
    EXPECT_GT(previous, 0) << "the writer never got a flush done";
}
