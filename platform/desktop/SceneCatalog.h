// The scenes the program can start in (--scene NAME), by name.
#pragma once

#include "engine/Scene.h"

#include <functional>
#include <string>
#include <vector>

struct SceneEntry {
    std::string name;     // as typed after --scene; may end in ":" for parameters
    std::string summary;  // one line for --help
    /// Makes the scene from the full name; null when the parameters are wrong.
    std::function<engine::Scene*(const std::string& fullName)> make;
    /// Whether the parameters in the full name are valid (parameterised scenes).
    std::function<bool(const std::string& fullName)> accepts;
};

/// Every scene the program knows, the default first.
const std::vector<SceneEntry>& sceneCatalog();
/// Finds the entry for a name (exact, or by its prefix for parameterised ones).
const SceneEntry* findScene(const std::string& name);
