/*
 * Checks who keeps a node alive, and how a parent orders, finds and runs its children. create()
 * returns an autoreleased object, so frames(1) ends that first claim and leaves only parents,
 * RefPtrs and arrays as owners. WeakPtr watches without owning, so its expiry shows that the
 * object is gone.
 */
#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/RefArray.h"

using namespace engine;

using OwnershipTest = EngineTest;

TEST_F(OwnershipTest, AutoreleasedObjectLivesUntilTheFrameEnds) {
    WeakPtr<Node> weak = Node::create();
    EXPECT_FALSE(weak.expired());
    frames(1);
    EXPECT_TRUE(weak.expired());
}

TEST_F(OwnershipTest, NodeDiesWithItsParentUnlessRetained) {
    Scene* scene = runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* kept = Node::create();
    parent->addChild(child);
    parent->addChild(kept);
    RefPtr<Node> holder(kept);
    scene->addChild(parent);
    WeakPtr<Node> weakChild = child;
    frames(1);
    ASSERT_FALSE(weakChild.expired());

    parent->removeFromParent();
    frames(1);
    EXPECT_TRUE(weakChild.expired());
    // Only holder's reference is left: the first frame ended the autorelease claim, and the dying
    // parent gave up its own.
    EXPECT_EQ(holder->referenceCount(), 1);
    EXPECT_EQ(holder->parent(), nullptr);
}

TEST_F(OwnershipTest, RetainedArrayKeepsARemovedNodeAlive) {
    Scene* scene = runScene();
    RefPtr<RefArray<Node>> array = RefArray<Node>::create();
    Node* node = Node::create();
    scene->addChild(node);
    array->add(node);
    WeakPtr<Node> weak = node;
    node->removeFromParent();
    frames(2);
    ASSERT_FALSE(weak.expired());
    EXPECT_TRUE(array->contains(node));

    // The array holds the last reference, so the node dies inside remove(), with no frame needed.
    array->remove(node);
    EXPECT_TRUE(weak.expired());
}

TEST_F(OwnershipTest, RefPtrResetToAnObjectOwnedByTheOldOneIsSafe) {
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // Until the autorelease claims are gone, the count below would not show that the RefPtr is the
    // sole owner.
    frames(1);
    // The old object owns the new one: the new one must be retained first.
    parent = child;
    EXPECT_EQ(parent->referenceCount(), 1);
}

TEST_F(OwnershipTest, ChildrenAreOrderedByZThenByArrival) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 2, 1);
    parent->addChild(b, -1, 2);
    parent->addChild(c, 2, 3);
    parent->addChild(d, 0, 3);
    std::vector<Node*> order;
    for (auto& child : parent->children()) {
        order.push_back(child.get());
    }
    EXPECT_EQ(order, (std::vector<Node*>{b, d, a, c}));
    // c and d share tag 3; d is found because its z of 0 sorts ahead of c's 2.
    EXPECT_EQ(parent->getChildByTag(3), d);

    parent->reorderChild(a, 2);  // goes behind its equals again: now last
    EXPECT_EQ(parent->children().back().get(), a);
    parent->removeChildByTag(3);
    EXPECT_EQ(parent->getChildByTag(3), c);
}

TEST_F(OwnershipTest, EnterAndExitFollowTheRunningScene) {
    Scene* scene = runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    parent->removeFromParent(false);
    EXPECT_FALSE(child->isRunning());
}
