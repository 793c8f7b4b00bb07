// The deployment settings: the values that differ from one release of the
// game to another (store link, leaderboard and achievement identifiers, the
// game's title and its store's name). They live in a text file shipped with
// the game, deployment.ini, which a file of the same name in the data
// directory may override key by key:
//
//     # comment (lines starting with '#' or ';')
//     game_title = Brinewall
//     store_link = https://example.org/brinewall
//     achievement.0 = brinewall.achievement.01
//
// Unknown keys are ignored, so older builds read newer files. A line that
// cannot be used is reported with its line number and leaves the value as it
// was; nothing in a settings file can stop the game.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace services {

constexpr int kAchievementCount = 50;

struct DeploymentSettings {
    std::string gameTitle;
    std::string storeName;
    /// A web link (http or https), or empty when the deployment has no store page.
    std::string storeLink;
    std::string leaderboard;
    std::array<std::string, kAchievementCount> achievements;
};

/// The values used when no file says otherwise.
DeploymentSettings defaultDeploymentSettings();

/// The name of the settings file, in the assets folder and in the data directory.
constexpr const char* kDeploymentFileName = "deployment.ini";

/// Applies the lines of `text` over `settings`. Each unusable line adds one
/// message "<source>:<line>: <what is wrong>" to `problems`.
void parseDeploymentSettings(const std::string& text, const std::string& source, DeploymentSettings& settings,
                             std::vector<std::string>& problems);

/// Starts from the defaults and applies each existing file in order (later
/// files win). A missing file is skipped; one that cannot be read is reported.
/// Returns the paths that were read in `read`, when given.
DeploymentSettings loadDeploymentSettings(const std::vector<std::string>& files, std::vector<std::string>& problems,
                                          std::vector<std::string>* read = nullptr);

}  // namespace services
