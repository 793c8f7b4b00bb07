// The living sea behind menus and battles: light rays hanging from the
// surface that breathe and sway, chains of bubble columns, and swarms of
// small fish crossing the screen.
//
// The handler makes these on nodes the scene gives it and keeps arrays of
// the rays, the live bubble columns and the live fish so that it can pause,
// resume or clear them. Everything it makes is a child of the scene's nodes
// and dies with the scene; the handler itself is owned by the scene's
// BWAnimatedBgWrapper. Every timer is an action on the bubble node or the
// fish node, so pausing those nodes freezes the endless streams too.
#pragma once

#include "effects/BWBackgroundBubbles.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/RefArray.h"
#include "engine/Sprite.h"

class BWAnimatedBgHandler : public engine::Ref {
public:
    /// Tags of the actions that keep the streams going on their nodes.
    static constexpr int kBubbleChainTag = 0x0b0b;
    static constexpr int kFishStreamTag = 0x0f15;

    static BWAnimatedBgHandler* create();

    /// Hangs ten light rays from the top edge of `node`.
    void addSunRays(engine::Node* node);
    /// Starts a chain of bubble columns on `node`: one now (of the fast kind
    /// when asked), then a slow one every 0.5 to 0.95 s for as long as the
    /// node runs.
    void addBubles(engine::Node* node, bool fast);
    /// Starts an endless stream of fish swarms on `node`, one every 3 to 5.7 s.
    void addFish(engine::Node* node);
    /// Places `count` swarms at once, already somewhere on their way across.
    void instantAddFishSwarms(int count, engine::Node* node);
    /// One swarm of a kind of fish; `instant` starts it on screen, part-way
    /// across, instead of just off the edge it comes from.
    void createFishSwarm(engine::Node* node, bool instant);

    /// Freezes (or thaws) every ray, fish and bubble column and both streams.
    void pause();
    void resume();
    /// The scene's height went from `oldHeight` to `newHeight`: the rays
    /// hang from the new surface, as long as the new height makes them
    /// (fish and bubbles made from now on use the
    /// new size; those on their way finish it).
    void followHeight(float oldHeight, float newHeight);

    /// Ends both bubble chains and clears every column at once (visual
    /// effects switched off, or the scene going away).
    void removeAllBubbles();
    /// Starts two chains again after removeAllBubbles; otherwise does nothing.
    void restoreAllBubbles();
    /// Takes a column (or a fish) off its node, if it is one of ours.
    void removeBubbles(BWBackgroundBubbles* bubbles);
    void removeFish(engine::Sprite* fish);

    const engine::RefArray<engine::Node>& rays() const { return *m_rays; }
    const engine::RefArray<BWBackgroundBubbles>& bubbles() const { return *m_bubbles; }
    const engine::RefArray<engine::Sprite>& fish() const { return *m_fish; }
    engine::Node* bubbleNode() const { return m_bubbleNode.get(); }
    engine::Node* fishNode() const { return m_fishNode.get(); }
    bool areBubblesRemoved() const { return m_bubblesRemoved; }
    bool isPaused() const { return m_paused; }

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWAnimatedBgHandler();

private:
    // Something made while the handler is paused starts out frozen as well.
    void adopt(engine::Node* node);

    engine::RefPtr<engine::RefArray<engine::Node>> m_rays;
    engine::RefPtr<engine::RefArray<BWBackgroundBubbles>> m_bubbles;
    engine::RefPtr<engine::RefArray<engine::Sprite>> m_fish;
    // Both belong to the scene; the handler only drives them.
    engine::WeakPtr<engine::Node> m_bubbleNode;
    engine::WeakPtr<engine::Node> m_fishNode;
    bool m_bubblesRemoved = false;
    bool m_paused = false;
};
