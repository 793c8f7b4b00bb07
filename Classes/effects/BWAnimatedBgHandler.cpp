#include "effects/BWAnimatedBgHandler.h"

#include "core/BWAppSettings.h"
#include "engine/Actions.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

using engine::CallFuncN;
using engine::DelayTime;
using engine::Node;
using engine::RefArray;
using engine::RepeatForever;
using engine::RotateTo;
using engine::ScaleTo;
using engine::Sequence;
using engine::Sprite;
using engine::Vec2;

namespace {
constexpr int kRayCount = 10;
// A bubble column is cleared this long after it appears.
constexpr float kBubblesLife = 6.0f;

// A fresh decimal digit, 0 to 9, from the game's generator.
float digit() {
    return static_cast<float>(lrand48() % 10);
}

bool effectsEnabled() {
    return BWAppSettings::instance()->isEffectsEnabled();
}

const char* fishPicture(long kind) {
    switch (kind) {
        case 0:
            return "bg/fish/red.png";
        case 1:
            return "bg/fish/yellow1.png";
        default:
            return "bg/fish/yellow2_small.png";
    }
}

// A green variety of the small yellow fish, so one picture gives two kinds.
constexpr engine::Color3B kGreenFish{25, 155, 25};

template <class T>
void forEachLive(const RefArray<T>& array, void (Node::*operation)()) {
    for (const auto& item : array.snapshot()) {
        (item.get()->*operation)();
    }
}
}  // namespace

BWAnimatedBgHandler* BWAnimatedBgHandler::create() {
    auto* handler = engine::makeAutoreleased<BWAnimatedBgHandler>();
    return handler;
}

BWAnimatedBgHandler::BWAnimatedBgHandler()
    : m_rays(RefArray<Node>::create()),
      m_bubbles(RefArray<BWBackgroundBubbles>::create()),
      m_fish(RefArray<Sprite>::create()) {}

// Called after addChild, because entering a running scene resumes a node and would undo a pause
// applied earlier.
void BWAnimatedBgHandler::adopt(Node* node) {
    if (m_paused) {
        node->pauseSchedulerAndActions();
    }
}

// ---- light rays -----------------------------------------------------------------

void BWAnimatedBgHandler::addSunRays(Node* node) {
    if (!node) {
        return;
    }
    const engine::Size visible = BWAppSettings::visibleSize();
    const bool sway = effectsEnabled();
    for (int i = 0; i < kRayCount; ++i) {
        // The picture hangs from its top centre inside a plain container, so the
        // container's position is where the ray meets the surface and its scale
        // and turn work around that point.
        Node* ray = Node::create();
        Sprite* light = Sprite::create("bg/l1.png");
        if (engine::Texture2D* picture = light->texture()) {
            // A blur of light with no edge anywhere: half resolution shows it
            // just the same, and ten of them fill one and a half screens.
            picture->setSoft(true);
        }
        light->setOpacity(static_cast<std::uint8_t>(lrand48() % 127 + 128));
        light->setAnchorPoint({0.5f, 1.0f});
        light->setScaleX(light->scaleX() * (2.0f + 0.2f * digit()));
        ray->addChild(light);

        const float pictureHeight = light->contentSize().height;
        const float height = visible.height * (0.4f + 0.05f * digit());
        const float scale = pictureHeight > 0 ? height / pictureHeight : 1.0f;
        ray->setScale(scale);
        const float x = visible.width * (0.2f + 0.01f * static_cast<float>(i) * digit());
        ray->setPosition(x, 1.05f * visible.height);
        const float rotation = static_cast<float>(i + 10);
        ray->setRotation(rotation);
        node->addChild(ray);
        adopt(ray);

        // Breathing: the ray swells, holds and settles back, each ray at its own pace.
        const float swell = 0.5f + digit() / 10.0f;
        const float hold = 1.0f + digit() / 10.0f;
        const float settle = 0.5f + digit() / 10.0f;
        ray->runAction(RepeatForever::create(Sequence::create(
            {ScaleTo::create(swell, 1.4f * scale), DelayTime::create(hold), ScaleTo::create(settle, scale)})));

        if (sway) {
            // A slow lean and a slower return, as the surface above moves.
            const float lean = static_cast<float>(lrand48() % 5 + 5);
            const float out = 3.0f + 2.0f * getRandom();
            const float rest = getRandom() + 1.0f;
            const float back = 7.0f + 3.0f * getRandom();
            ray->runAction(
                RepeatForever::create(Sequence::create({RotateTo::create(out, rotation + lean), DelayTime::create(rest),
                                                        RotateTo::create(back, rotation), DelayTime::create(2.0f)})));
        }
        m_rays->add(ray);
    }
}

// ---- bubbles ----------------------------------------------------------------------

void BWAnimatedBgHandler::addBubles(Node* node, bool fast) {
    if (!node) {
        return;
    }
    m_bubbleNode = node;
    const engine::Size visible = BWAppSettings::visibleSize();
    // A failed column is skipped, but the chain below is still scheduled and tries again.
    if (BWBackgroundBubbles* bubbles = BWBackgroundBubbles::create(fast)) {
        bubbles->setPosition(digit() / 10.0f * visible.width, 0);
        node->addChild(bubbles);
        adopt(bubbles);
        m_bubbles->add(bubbles);
        // The action belongs to the column and may run when the handler is gone, so it holds a
        // weak pointer and checks it.
        engine::WeakPtr<BWAnimatedBgHandler> self(this);
        bubbles->runAction(Sequence::create({DelayTime::create(kBubblesLife), CallFuncN::create([self](Node* done) {
                                                 if (BWAnimatedBgHandler* handler = self.get()) {
                                                     handler->removeBubbles(static_cast<BWBackgroundBubbles*>(done));
                                                 }
                                             })}));
    }

    // The chain goes on from the node, so it stops when the node is paused,
    // cleaned up or gone. Later columns are always of the slow kind.
    engine::WeakPtr<BWAnimatedBgHandler> self(this);
    // Each call queues exactly one successor, so a chain never multiplies. At 0.5 to 0.95 seconds
    // between columns lasting 6 seconds, one chain shows about 6 to 12 at a time.
    engine::Action* next =
        Sequence::create({DelayTime::create(0.5f + digit() / 10.0f * 0.5f), CallFuncN::create([self](Node* chainNode) {
                              if (BWAnimatedBgHandler* handler = self.get()) {
                                  handler->addBubles(chainNode, false);
                              }
                          })});
    next->setTag(kBubbleChainTag);
    node->runAction(next);
}

// Reached from the column's own closing action. The local reference keeps the column alive while
// the array and the parent let go of it; a column already cleared is no longer in the array and is
// ignored.
void BWAnimatedBgHandler::removeBubbles(BWBackgroundBubbles* bubbles) {
    if (!bubbles || !m_bubbles->contains(bubbles)) {
        return;
    }
    engine::RefPtr<BWBackgroundBubbles> keep(bubbles);
    m_bubbles->remove(bubbles);
    bubbles->removeFromParent();
}

void BWAnimatedBgHandler::removeAllBubbles() {
    if (Node* node = m_bubbleNode.get()) {
        // Only the chains: the same node may carry the fish stream or the scene's own actions.
        for (std::size_t guard = node->numberOfRunningActions(); guard > 0; --guard) {
            engine::Action* chain = node->getActionByTag(kBubbleChainTag);
            if (!chain) {
                break;
            }
            node->stopAction(chain);
        }
    }
    for (const auto& bubbles : m_bubbles->snapshot()) {
        // Drops the pending timed removal first, so it cannot fire for a column cleared here.
        bubbles->stopAllActions();
        bubbles->setVisible(false);
        bubbles->pauseSchedulerAndActions();
        bubbles->stopSystem();
        bubbles->resetSystem();
        bubbles->removeFromParent();
    }
    m_bubbles->clear();
    m_bubblesRemoved = true;
}

void BWAnimatedBgHandler::restoreAllBubbles() {
    if (!m_bubblesRemoved) {
        return;
    }
    // Cleared before restarting, so a second call cannot add two more chains. If the node has
    // gone, nothing starts and the flag stays cleared.
    m_bubblesRemoved = false;
    if (Node* node = m_bubbleNode.get()) {
        addBubles(node, true);
        addBubles(node, false);
    }
}

// ---- fish ---------------------------------------------------------------------------

void BWAnimatedBgHandler::addFish(Node* node) {
    if (!node) {
        return;
    }
    m_fishNode = node;
    createFishSwarm(node, false);
    engine::WeakPtr<BWAnimatedBgHandler> self(this);
    engine::Action* next =
        Sequence::create({DelayTime::create(3.0f + 3.0f * getRandom()), CallFuncN::create([self](Node* streamNode) {
                              if (BWAnimatedBgHandler* handler = self.get()) {
                                  handler->addFish(streamNode);
                              }
                          })});
    // A tag of its own keeps this stream out of removeAllBubbles when both streams share a node.
    next->setTag(kFishStreamTag);
    node->runAction(next);
}

// These swarms cross once and start no stream, and m_fishNode is left as it was. A count of zero
// or less places none.
void BWAnimatedBgHandler::instantAddFishSwarms(int count, Node* node) {
    for (int i = 0; i < count; ++i) {
        createFishSwarm(node, true);
    }
}

void BWAnimatedBgHandler::createFishSwarm(Node* node, bool instant) {
    if (!node) {
        return;
    }
    const engine::Size visible = BWAppSettings::visibleSize();
    const float direction = lrand48() % 4 < 2 ? 1.0f : -1.0f;
    const float g1 = getRandom();
    const float g2 = getRandom();
    Vec2 start;
    // Somewhere across the width when instant, otherwise just outside the edge it comes from: with
    // width 1000 and g1 at 0.5, a swarm starts at -75 going right or at 1025 going left.
    if (instant) {
        start.x = visible.width * g1;
    } else if (direction > 0) {
        start.x = -visible.width * (0.05f * g1 + 0.05f);
    } else {
        start.x = visible.width * (0.05f * g1 + 1.0f);
    }
    start.y = visible.height * (0.5f * g2 + 0.3f);

    // Gives 5 to 9 fish with effects on and 3 to 5 with them off.
    const long base = effectsEnabled() ? 5 : 3;
    const long count = base + lrand48() % base;
    float travel = 50.0f + 30.0f * getRandom();
    // The whole swarm heads for this one point, 1 percent of the width past the far edge. The
    // height shifts slightly on the way: a draw of 0 rises by 2.5 percent of the visible height,
    // and 0.5 stays level.
    const Vec2 end(direction > 0 ? 1.01f * visible.width : -0.01f * visible.width,
                   start.y + visible.height * (0.025f - 0.05f * getRandom()));
    if (instant && visible.width > 0) {
        // Part of the way is already behind a swarm that starts on screen;
        // keep its speed by cutting the time in proportion.
        const float share =
            direction > 0 ? (visible.width - std::fabs(start.x)) / visible.width : std::fabs(start.x) / visible.width;
        // With width 1000, a start at 250 leaves 750 to go rightwards, so 60 seconds become 45;
        // leftwards 250 is left and 60 become 15.
        travel *= share;
    }

    // One kind for the whole swarm. Kinds 2 and 3 share a picture, and 3 is tinted green.
    const long kind = lrand48() % 4;
    const char* picture = fishPicture(kind);
    engine::WeakPtr<BWAnimatedBgHandler> self(this);
    for (long i = 0; i < count; ++i) {
        Sprite* fish = Sprite::create(picture);
        if (kind == 3) {
            fish->setColor(kGreenFish);
        }
        // The pictures face right.
        fish->setFlipX(direction < 0);
        // One draw sets both size and opacity, so smaller fish are also fainter. At 0.5 and 1000
        // visible, a fish is 6 high with opacity 192. The draw must stay below 1, or the opacity
        // would pass 255.
        const float g = getRandom();
        const float pictureHeight = fish->contentSize().height;
        if (pictureHeight > 0) {
            fish->setScale(visible.height * 0.004f * (1.0f + g) / pictureHeight);
        }
        fish->setOpacity(static_cast<std::uint8_t>(128.0f + 128.0f * g));
        const float jitterX = 0.02f * visible.width * (0.5f - getRandom());
        const float jitterY = 0.02f * visible.height * (0.5f - getRandom());
        fish->setPosition(start.x + jitterX, start.y + jitterY);
        node->addChild(fish);
        adopt(fish);
        // Fish take slightly different times to the same point, which draws the swarm out as it
        // swims.
        const float duration = travel * (1.0f + 0.1f * getRandom());
        fish->runAction(Sequence::create({engine::MoveTo::create(duration, end), CallFuncN::create([self](Node* done) {
                                              if (BWAnimatedBgHandler* handler = self.get()) {
                                                  handler->removeFish(static_cast<Sprite*>(done));
                                              }
                                          })}));
        m_fish->add(fish);
    }
}

void BWAnimatedBgHandler::removeFish(Sprite* fish) {
    if (!fish || !m_fish->contains(fish)) {
        return;
    }
    engine::RefPtr<Sprite> keep(fish);
    m_fish->remove(fish);
    fish->removeFromParent();
}

void BWAnimatedBgHandler::followHeight(float oldHeight, float newHeight) {
    if (oldHeight <= 0) {
        return;
    }
    const float stretch = newHeight / oldHeight;
    for (const auto& ray : m_rays->snapshot()) {
        ray->setPosition(ray->position().x, ray->position().y * stretch);
        // A ray is as long as a share of the height: its picture grows with
        // it (the container's own scale breathes, so the picture takes it).
        for (const auto& light : ray->children()) {
            light->setScale(light->scaleX() * stretch, light->scaleY() * stretch);
        }
    }
}

// ---- pause ----------------------------------------------------------------------------

void BWAnimatedBgHandler::pause() {
    // Remembered for adopt, as nodes made during the pause are not in the arrays yet.
    m_paused = true;
    forEachLive(*m_rays, &Node::pauseSchedulerAndActions);
    forEachLive(*m_fish, &Node::pauseSchedulerAndActions);
    forEachLive(*m_bubbles, &Node::pauseSchedulerAndActions);
    if (Node* node = m_bubbleNode.get()) {
        node->pauseSchedulerAndActions();
    }
    if (Node* node = m_fishNode.get()) {
        node->pauseSchedulerAndActions();
    }
}

void BWAnimatedBgHandler::resume() {
    m_paused = false;
    // A node off the stage stays frozen: entering the scene again thaws it.
    auto thaw = [](Node* node) {
        if (node && node->isRunning()) {
            node->resumeSchedulerAndActions();
        }
    };
    for (const auto& ray : m_rays->snapshot()) {
        thaw(ray.get());
    }
    for (const auto& fish : m_fish->snapshot()) {
        thaw(fish.get());
    }
    for (const auto& bubbles : m_bubbles->snapshot()) {
        thaw(bubbles.get());
    }
    // A node that has gone gives null here, which thaw accepts.
    thaw(m_bubbleNode.get());
    thaw(m_fishNode.get());
}
