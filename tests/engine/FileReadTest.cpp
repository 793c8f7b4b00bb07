// Files are opened for reading only when they are regular files under the cap
// of their kind; anything else is refused at once with a reason.
#include "engine/BitmapFont.h"
#include "engine/FileUtils.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using engine::FileRead;
namespace fs = std::filesystem;

namespace {
// Gives a test a folder of its own and removes it with all it holds, pipes and links included;
// file() builds the full path of a name in it.
class FileReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory = test_support::freshTempPath("bw-read");
        fs::create_directories(directory);
    }
    void TearDown() override { fs::remove_all(directory); }
    std::string file(const char* name) const { return (directory / name).string(); }
    fs::path directory;
};
}  // namespace

TEST_F(FileReadTest, OnlyRegularFilesUnderTheCapAreRead) {
    std::ofstream(file("small.txt"), std::ios::binary) << "hello";
    std::ofstream(file("ten.txt"), std::ios::binary) << "0123456789";
    fs::create_directory(file("folder"));
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a
    // reader that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo(file("pipe").c_str(), 0644), 0);
    // A device that never runs out of bytes, reached through a link: the target decides, so this
    // link is refused while link-to-small is read.
    fs::create_symlink("/dev/zero", file("endless"));
    fs::create_symlink(file("small.txt"), file("link-to-small"));
    // The limit is inclusive: ten bytes pass under 10 and are too large under 9.
    struct Case {
        const char* name;
        std::size_t limit;
        FileRead::Status status;
        const char* problem;
        std::size_t bytes;
    } cases[] = {
        {"small.txt", 100, FileRead::Status::Ok, "", 5},
        {"link-to-small", 100, FileRead::Status::Ok, "", 5},
        {"ten.txt", 10, FileRead::Status::Ok, "", 10},
        {"ten.txt", 9, FileRead::Status::TooLarge, "is larger than", 0},
        {"missing", 100, FileRead::Status::Missing, "does not exist", 0},
        {"folder", 100, FileRead::Status::NotRegular, "is a folder", 0},
        {"pipe", 100, FileRead::Status::NotRegular, "is not a regular file", 0},
        {"endless", 100, FileRead::Status::NotRegular, "is not a regular file", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " under " + std::to_string(c.limit));
        FileRead read = engine::readRegularFile(file(c.name), c.limit);
        EXPECT_EQ(read.status, c.status);
        // An empty expected text is found in any string, so for the Ok rows this line checks
        // nothing.
        EXPECT_NE(read.problem.find(c.problem), std::string::npos) << read.problem;
        // A refused file hands back no bytes, not even the part that would have fitted.
        EXPECT_EQ(read.bytes.size(), c.bytes);
    }
}

TEST_F(FileReadTest, AFontThatIsNoFileNamesTheFileAndWhy) {
    // A pipe again, now through the font loader, which must return null with the path in its
    // message instead of waiting.
    ASSERT_EQ(::mkfifo(file("font.fnt").c_str(), 0644), 0);
    std::string error;
    EXPECT_EQ(engine::BitmapFont::load(file("font.fnt"), error), nullptr);
    EXPECT_NE(error.find(file("font.fnt")), std::string::npos) << error;
}
