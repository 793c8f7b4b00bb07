/*
 * Creates scenes and layers that cover the visible size the Director reports during init.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

namespace {
void fillScreen(Node& node) {
    // The position then places the lower-left corner, while rotation and scaling still pivot on
    // the centre set below.
    node.setIgnoreAnchorForPosition(true);
    node.setAnchorPoint({0.5f, 0.5f});
    node.setContentSize(Director::instance().visibleSize());
}
}  // namespace

Scene* Scene::create() {
    Scene* scene = new Scene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool Scene::init() {
    fillScreen(*this);
    return true;
}

Layer* Layer::create() {
    Layer* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    fillScreen(*this);
    return true;
}

}  // namespace engine
