/*
 * Checks how nodes turn points between their own space, their parent's and the world's, and how
 * the director maps window points to the scene. The tests build one or two nodes, or set a window
 * size, and compare converted points with values worked out by hand. Scene y grows upwards, window
 * y downwards.
 */
#include "EngineFixture.h"
#include "engine/Node.h"

#include <cmath>

using namespace engine;

namespace {
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}
}  // namespace

using TransformTest = EngineTest;

TEST_F(TransformTest, RotationIsClockwiseAroundTheAnchor) {
    Node* node = Node::create();
    node->setContentSize({10, 20});
    node->setAnchorPoint({0.5f, 0});
    node->setPosition(100, 50);
    // The anchor sits on the position.
    expectNear(node->convertToWorldSpace({5, 0}), {100, 50});
    expectNear(node->convertToWorldSpace({5, 20}), {100, 70});
    node->setRotation(90);
    // Pointing up, turned a quarter clockwise: now pointing right.
    expectNear(node->convertToWorldSpace({5, 20}), {120, 50});
    expectNear(node->convertToNodeSpace({120, 50}), {5, 20});
}

TEST_F(TransformTest, ScaleAndParentsCompose) {
    Node* parent = Node::create();
    parent->setPosition(10, 10);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(5, 0);
    child->setScale(0.5f, 3);
    parent->addChild(child);
    // The child's scale turns (1, 1) into (0.5, 3) and its position makes that (5.5, 3); the
    // parent's scale doubles it to (11, 6) and its position gives (21, 16).
    expectNear(child->convertToWorldSpace({1, 1}), {10 + 2 * (5 + 0.5f), 10 + 2 * 3});
}

TEST_F(TransformTest, BoundingBoxIsInTheParentsSpace) {
    Node* node = Node::create();
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 100);
    EXPECT_EQ(node->boundingBox(), Rect(80, 90, 40, 20));
    node->setRotation(90);
    Rect box = node->boundingBox();
    // The quarter turn swaps the sides to 20 x 40 around (100, 100), so the left edge is 100 - 10
    // = 90.
    EXPECT_NEAR(box.minX(), 90, 1e-3);
    EXPECT_NEAR(box.size.width, 20, 1e-3);
    EXPECT_NEAR(box.size.height, 40, 1e-3);
}

TEST_F(TransformTest, LayersScaleAroundTheirCentreButArePlacedByTheirCorner) {
    Layer* layer = Layer::create();  // the visible size, 480 x 320
    layer->setPosition(0, 0);
    expectNear(layer->convertToWorldSpace({0, 0}), {0, 0});
    layer->setScale(2);
    // The centre is the fixed point of the scaling, so it maps to itself.
    expectNear(layer->convertToWorldSpace({240, 160}), {240, 160});
}

TEST_F(TransformTest, WindowPointsBecomeScenePointsThroughTheLetterbox) {
    Director& director = Director::instance();
    director.setVisibleSize({480, 320});
    director.setWindowSize({960, 960});  // taller than wide: bars above and below
    Rect view = director.viewport();
    // The scale is the smaller of 960 / 480 = 2 and 960 / 320 = 3, so the view is 960 x 640 with
    // bars of 160.
    EXPECT_EQ(view, Rect(0, 160, 960, 640));
    expectNear(director.convertToScene({0, 160}), {0, 320});
    expectNear(director.convertToScene({960, 800}), {480, 0});
    expectNear(director.convertToScene({480, 480}), {240, 160});
}
