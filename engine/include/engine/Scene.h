// The root of a drawn tree, and the layer: a full-screen node that usually
// takes touches and the back key. Both fill the visible size; their position
// names their bottom-left corner and they scale and turn around their centre.
#pragma once

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace engine
