#include "app/BWScene.h"

#include "app/BWAppSettings.h"
#include "engine/Director.h"
#include "gui/BWHostScreens.h"
#include "progress/BWProgressNotice.h"

namespace {
// The scene's own root and layers fill the visible size; the layer then
// lays out what it holds.
void relayout(engine::Scene* scene) {
    if (!scene) {
        return;
    }
    const engine::Size visible = engine::Director::instance().visibleSize();
    scene->setContentSize(visible);
    // A menu gives its place to a new one: the list changes on the way.
    const std::vector<engine::RefPtr<engine::Node>> children = scene->children();
    for (const auto& child : children) {
        if (auto* layer = dynamic_cast<BWScene*>(child.get())) {
            layer->setContentSize(visible);
            layer->visibleSizeChanged();
        }
    }
    BWProgressNotice::followVisibleSize(scene);
}
}  // namespace

void BWScene::relayoutScenes() {
    BWAppSettings::instance()->recalculateVisibleSize();
    engine::Director& director = engine::Director::instance();
    relayout(director.runningScene());
    relayout(director.pendingScene());
    BWHostScreens::instance().visibleSizeChanged();
}
