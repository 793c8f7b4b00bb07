// The desktop side of the game services: the local host wired to the
// engine's native UI (clipboard, links) and the engine's log. Its dialogs and
// screens are drawn by the game (the presenter it installs at start-up).
//
// The program, once the options are read and the data directory is set:
//
//     services::set_deployment(DesktopServicesHost::loadDeploymentSettings(dataDir));
//     DesktopServicesHost host(options.dialogAnswer, dataDir);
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
    /// Once the queued answers are used up every dialog is answered as it
    /// opens with `dialogAnswer` ("yes", "no" or "third"); with "" each waits
    /// for the player. Queued answers wait for the director's frame they name.
    /// Records and events live in `dataDirectory`.
    DesktopServicesHost(const std::string& dialogAnswer, const std::string& dataDirectory);

    /// Runs services::pump() on every frame of the director (a timer of its
    /// scheduler, so it runs while the director runs and stops while it is
    /// paused). Call it once the director exists and again after a Director::end().
    static void schedulePump();

    /// The shipped deployment.ini (found through the engine's file search,
    /// which covers the assets folder) with the data directory's
    /// deployment.ini over it. Problems are written to the engine's log.
    static services::DeploymentSettings loadDeploymentSettings(const std::string& dataDirectory);
};
