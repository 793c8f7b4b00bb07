// The deployment settings file: any bytes leave usable settings.
#include "DeploymentSettings.h"
#include "FuzzTarget.h"

// Parsing starts from the default settings, so the check covers a link the input leaves alone as
// well as one it sets. The collected problems are not examined.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    services::DeploymentSettings settings = services::defaultDeploymentSettings();
    std::vector<std::string> problems;
    services::parseDeploymentSettings(fuzz::text(data, size), "fuzz.ini", settings, problems);
    fuzz::check(settings.storeLink.empty() || settings.storeLink.rfind("http", 0) == 0,
                "a store link that is no web link was taken");
    return 0;
}
