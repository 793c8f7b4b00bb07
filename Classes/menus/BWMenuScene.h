// What the three menu scenes (main menu, mode selection, level selection)
// share: the sea picture behind them, the living sea above it, the small
// "Back" button in the bottom-left corner, and a description of what the
// player sees for scripted runs.
#pragma once

#include "core/BWScene.h"
#include "effects/BWAnimatedBgWrapper.h"
#include "engine/Geometry.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "widgets/BWButton.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

class BWTextButton;

class BWMenuScene : public BWScene {
public:
    /// The menus' two button colours: the title's normal and pressed tint.
    static constexpr engine::Color3B kButtonColor{78, 79, 115};
    static constexpr engine::Color3B kButtonPressedColor{255, 255, 255};

    /// The least whole factor at or above the whole part of the smaller ratio
    /// picture / window that makes the picture cover the window.
    static int coverFactor(engine::Size picture, engine::Size window);

    /// The running menu as one JSON object ({"scene": "menu", ...}), empty
    /// when the running scene is not a menu.
    static nlohmann::ordered_json describeRunningMenu();
    virtual nlohmann::ordered_json describeState() const = 0;

    /// A menu holds nothing a new one would not show: it gives its place on
    /// the screen to a fresh menu of its kind built for the new size.
    void visibleSizeChanged() override;

    BWAnimatedBgWrapper& animatedBackground() { return m_animatedBg; }
    engine::Node* seaNode() const { return m_seaNode; }

protected:
    /// A new menu of the same kind showing the same page, or null.
    virtual BWMenuScene* freshCopy() const = 0;
    /// A menu layer of type T, or null when it cannot be built.
    template <class T>
    static T* build() {
        T* menu = engine::makeAutoreleased<T>();
        return static_cast<engine::Node*>(menu)->init() ? menu : nullptr;
    }
    /// The scene of a menu reached from another screen: the layer is built,
    /// then the scene counts as a menu and the menu music starts, or keeps
    /// playing when the screen left was a menu too.
    template <class T>
    static engine::Scene* sceneBuiltFirst() {
        startingScene();
        engine::Scene* scene = wrapInScene(build<T>());
        if (scene) {
            enteredMenu();
        }
        return scene;
    }
    /// What every menu scene does before its layer is built.
    static void startingScene();
    /// The running scene is a menu from now on: the menu music.
    static void enteredMenu();
    /// Wraps a freshly built menu layer in an engine scene; null when the
    /// layer could not be built.
    static engine::Scene* wrapInScene(BWMenuScene* layer);

    /// Replaces the running scene at once; a scene that could not be built
    /// leaves the player where they are.
    static void replaceRunningScene(engine::Scene* next);
    /// The sea picture scaled by the cover factor, centred on the screen.
    engine::Sprite* addCoveringBackground();
    /// The living sea on its own node above the background: rays, both bubble
    /// chains, the fish stream and five swarms already on their way.
    void addAnimatedSea();
    /// A small button in the bottom-left corner, as wide as 0.15 of the screen.
    BWTextButton* addBackButton(BWButton::Action action);
    /// A text button in the menus' colours.
    static BWTextButton* menuButton(const std::string& title, float width, float height, float sizeFactor,
                                    BWButton::Action action);
    /// A button action that ignores its sender and event.
    template <class F>
    static BWButton::Action onTap(F&& callback) {
        return [callback = std::forward<F>(callback)](engine::Node*, engine::ControlEvent) { callback(); };
    }

    /// The fields every menu's description shares: the scene's name, the
    /// frame and the music playing ("" for none).
    nlohmann::ordered_json stateHeader(const char* sceneName) const;

    BWAnimatedBgWrapper m_animatedBg;
    engine::Node* m_seaNode = nullptr;  // child
};
