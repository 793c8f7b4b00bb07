// A temporary folder for a test, its own to this process and the running
// test: tests run side by side (ctest -j) and one after another, and none may
// see another's files or what a previous run left behind.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace test_support {

/// The path of the running test's folder, with anything a previous run left
/// there taken away. Not created: the code under test often makes it itself.
inline std::filesystem::path freshTempPath(const std::string& prefix) {
    std::string name = prefix + "-" + std::to_string(::getpid());
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        name += std::string("-") + info->test_suite_name() + "-" + info->name();
    }
    // Parameterised tests' names hold slashes.
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    const auto path = std::filesystem::temp_directory_path() / name;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    return path;
}

/// The running test's folder, made at once and taken away with the object.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "bw-test") : m_path(freshTempPath(prefix)) {
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string path() const { return m_path.string(); }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

}  // namespace test_support
