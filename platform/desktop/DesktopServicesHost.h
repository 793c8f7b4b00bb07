// The desktop side of the game services: the local host wired to the
// engine's native UI (message boxes, clipboard, links) and the engine's log.
//
// The program, once the options are read and the data directory is set:
//
//     services::set_deployment(DesktopServicesHost::loadDeploymentSettings(dataDir));
//     DesktopServicesHost host(options.headless, options.dialogAnswer, dataDir);
//     host.queueAnswers(scriptedAnswers(script));   // a replay's recorded answers
//     services::install_host(&host);
//     DesktopServicesHost::schedulePump();   // services::pump() once per frame
//     ... run the game ...
//     services::shutdown();                  // before `host` goes away
#pragma once

#include "LocalHost.h"

#include <string>

class DesktopServicesHost : public services::LocalHost {
public:
    /// headless: no message boxes; every dialog that no queued answer is due
    /// for is answered with `dialogAnswer` ("yes" or "no"; anything else
    /// counts as "no") and the screens are written to the log. Queued answers
    /// wait for the director's frame they name. Records and events live in `dataDirectory`.
    DesktopServicesHost(bool headless, const std::string& dialogAnswer, const std::string& dataDirectory);

    /// Runs services::pump() on every frame of the director (a timer of its
    /// scheduler, so it runs while the director runs and stops while it is
    /// paused). Call it once the director exists and again after a Director::end().
    static void schedulePump();

    /// The shipped deployment.ini (found through the engine's file search,
    /// which covers the assets folder) with the data directory's
    /// deployment.ini over it. Problems are written to the engine's log.
    static services::DeploymentSettings loadDeploymentSettings(const std::string& dataDirectory);
};
