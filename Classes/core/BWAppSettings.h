// The game's switches and screen measures: the usable screen size, the
// sound, music and visual-effects switches, the kind of scene running and
// the one before it, and the paths of the three bitmap fonts. One instance,
// made on first use and released at shutdown. Also the small helpers every
// subsystem shares: getRandom, pauseAllChildren and resumeAllChildren.
#pragma once

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/ScreenShape.h"

class BWAppSettings {
public:
    enum SceneType : int { SceneNone = 0, SceneMenu = 1, SceneLevel = 2 };

    static BWAppSettings* instance();
    static void ReleaseInstance();
    /// What has to be ready once the settings are first used (the player's
    /// profile): every registered step runs on the first use of each new
    /// instance. The settings sit below everything they get ready, so those
    /// register themselves (at static initialisation) instead of being
    /// included here.
    static bool runOnFirstUse(void (*step)());
    static engine::Size visibleSize() { return instance()->m_visibleSize; }

    /// The shapes the layout was made for: 1280 points wide, from 4:3 to
    /// 2:1; a window of another shape shows the nearest one letterboxed.
    /// The width is fixed, so a window of the same shape at another size
    /// shows the very same layout, only scaled. Wider than 2:1 the base's
    /// tower (0.43 of the width tall) would reach the health bar at the top.
    static constexpr engine::ScreenShape kScreenShape{1280, 4.0f / 3.0f, 2.0f};
    /// The height the layout's fixed sizes were drawn for: the visible
    /// width at 16:9. Controls sized by it keep their size on every shape.
    static float referenceHeight() { return visibleSize().width * 9.0f / 16.0f; }
    /// The tallest the scene gets (at 4:3): what spans the whole field
    /// from top to bottom (the base, the range of a turret) reaches this
    /// high on every shape.
    static float tallestHeight() { return visibleSize().width / kScreenShape.narrowest; }

    void setVisibleSize(engine::Size size) { m_visibleSize = size; }
    void recalculateVisibleSize();

    bool isSoundEnabled() const { return m_soundEnabled; }
    bool isMusicEnabled() const { return m_musicEnabled; }
    /// Sets the switch and stores it (no flush); off stops the effects now playing.
    void soundEnabled(bool enabled);
    /// Sets the switch and stores it (no flush); off stops the music, on starts
    /// the music of the scene now running.
    void musicEnabled(bool enabled);
    bool isEffectsEnabled() const { return m_effectsEnabled; }
    /// Sets the switch, stores it and flushes the store.
    void setEffectsEnabled(bool enabled);

    /// The current type becomes the previous one; `type` becomes current.
    void currentSceneType(SceneType type);
    SceneType currentSceneType() const { return m_currentSceneType; }
    SceneType previousSceneType() const { return m_previousSceneType; }

    static const char* const m_fontPath;
    static const char* const m_fontGlowPath;
    static const char* const m_fontGlowBigPath;

private:
    BWAppSettings();
    BWAppSettings(const BWAppSettings&) = delete;
    BWAppSettings& operator=(const BWAppSettings&) = delete;
    void refresh();

    static BWAppSettings* m_instance;

    engine::Size m_visibleSize;
    bool m_soundEnabled = true;
    bool m_musicEnabled = true;
    SceneType m_currentSceneType = SceneNone;
    SceneType m_previousSceneType = SceneNone;
    bool m_firstUseDone = false;
    bool m_effectsEnabled = true;
};

/// A random tenth: 0.0, 0.1, ... 0.9.
float getRandom();
/// Pauses the timers and actions of every descendant of the node (not the node itself).
void pauseAllChildren(engine::Node* node);
void resumeAllChildren(engine::Node* node);
