#include "SceneCatalog.h"

#include "EngineDemo.h"

const std::vector<SceneEntry>& sceneCatalog() {
    static const std::vector<SceneEntry> catalog = {
        {"demo", "the engine demo: sprites, panels, labels, buttons, particles and actions",
         [](const std::string&) { return EngineDemo::scene(); }},
    };
    return catalog;
}

const SceneEntry* findScene(const std::string& name) {
    for (const SceneEntry& entry : sceneCatalog()) {
        bool parameterised = !entry.name.empty() && entry.name.back() == ':';
        if (name == entry.name || (parameterised && name.rfind(entry.name, 0) == 0)) {
            return &entry;
        }
    }
    return nullptr;
}
