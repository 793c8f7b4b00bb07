#include "DesktopServicesHost.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NativeUi.h"
#include "engine/Node.h"

#include <filesystem>

namespace {

services::LocalHost::Platform desktopPlatform() {
    services::LocalHost::Platform platform;
    // The backend installs its native UI when the window opens, after this
    // host is made: look it up on every call.
    platform.setClipboardText = [](const std::string& text) { return engine::nativeUi().setClipboardText(text); };
    platform.openUrl = [](const std::string& url) { return engine::nativeUi().openUrl(url); };
    platform.log = [](const std::string& line) { engine::log("%s", line.c_str()); };
    platform.frame = [] { return engine::Director::instance().frameCount(); };
    return platform;
}

// The host numbers the answers 1 positive, 0 negative, 2 third; no answer
// leaves every dialog to the player.
std::optional<int> hostAnswerOf(const std::string& dialogAnswer) {
    if (dialogAnswer == "yes") {
        return 1;
    }
    if (dialogAnswer == "no") {
        return 0;
    }
    if (dialogAnswer == "third") {
        return 2;
    }
    return std::nullopt;
}

}  // namespace

DesktopServicesHost::DesktopServicesHost(const std::string& dialogAnswer, const std::string& dataDirectory)
    : services::LocalHost(dataDirectory, desktopPlatform(), hostAnswerOf(dialogAnswer)) {}

void DesktopServicesHost::schedulePump() {
    engine::Director::instance().scheduler().schedule(
        nullptr, "services.pump", [](float) { services::pump(); }, 0.0f, engine::Node::kRepeatForever, 0.0f);
}

services::DeploymentSettings DesktopServicesHost::loadDeploymentSettings(const std::string& dataDirectory) {
    engine::FileUtils& files = engine::FileUtils::instance();
    // Before the game adds "assets" to the search paths only the resource
    // root is searched, so name the folder as well.
    std::string shipped = files.fullPathFor(std::string("assets/") + services::kDeploymentFileName);
    // The plain name finds the file once the assets folder is itself a search path, or when the
    // file lies in the resource root.
    if (shipped.empty()) {
        shipped = files.fullPathFor(services::kDeploymentFileName);
    }
    if (shipped.empty()) {
        engine::log("Deployment settings: %s not found in the assets; using the built-in values.",
                    services::kDeploymentFileName);
    }
    std::string local = (std::filesystem::path(dataDirectory) / services::kDeploymentFileName).string();
    std::error_code error;
    // If the data directory is the assets folder, both paths name one file. Clearing the local
    // path keeps it from being read twice and reported as overriding itself. With the error code,
    // a missing local file gives false instead of an exception.
    if (!shipped.empty() && std::filesystem::equivalent(shipped, local, error)) {
        local.clear();
    }
    std::vector<std::string> problems;
    std::vector<std::string> read;
    // The order matters: the local file comes second so that its values win. Either path may be
    // empty by now.
    services::DeploymentSettings settings = services::loadDeploymentSettings({shipped, local}, problems, &read);
    for (const std::string& problem : problems) {
        engine::log("Deployment settings: %s", problem.c_str());
    }
    for (const std::string& path : read) {
        if (!local.empty() && path == local) {
            engine::log("Deployment settings: %s overrides the shipped values.", path.c_str());
        }
    }
    return settings;
}
