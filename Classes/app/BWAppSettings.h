// The game's switches and screen measures: the usable screen size, the
// sound, music and visual-effects switches, the kind of scene running and
// the one before it, and the paths of the three bitmap fonts. One instance,
// made on first use and released at shutdown. Also the small helpers every
// subsystem shares: getRandom, pauseAllChildren and resumeAllChildren.
#pragma once

#include "engine/Geometry.h"
#include "engine/Node.h"

class BWAppSettings {
public:
    enum SceneType : int { SceneNone = 0, SceneMenu = 1, SceneLevel = 2 };

    static BWAppSettings* instance();
    static void ReleaseInstance();
    static engine::Size visibleSize() { return instance()->m_visibleSize; }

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
    bool m_profileLoaded = false;
    bool m_effectsEnabled = true;
};

/// A random tenth: 0.0, 0.1, ... 0.9.
float getRandom();
/// Pauses the timers and actions of every descendant of the node (not the node itself).
void pauseAllChildren(engine::Node* node);
void resumeAllChildren(engine::Node* node);
