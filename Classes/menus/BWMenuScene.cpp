/*
 * Carries a menu from its construction to its replacement and supplies the parts the menus share.
 * A layer is built after the visible size has been recalculated, since the background and the
 * "Back" button are scaled from it, and is then wrapped in a scene. A failed build is passed on as
 * null, which replaceRunningScene() ignores. When the visible size changes later, the menu swaps
 * itself for a fresh copy inside the same scene.
 */
#include "menus/BWMenuScene.h"

#include "Services.h"
#include "core/BWAppSettings.h"
#include "core/BWSoundManager.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "progress/BWProgressNotice.h"
#include "widgets/BWTextButton.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* kBackgroundPicture = "background_up.png";
constexpr int kInstantSwarms = 5;
constexpr float kBackButtonWidth = 150;
constexpr float kBackButtonHeight = 50;
constexpr float kBackButtonScreenShare = 0.15f;
constexpr float kCornerMargin = 0.05f;
}  // namespace

int BWMenuScene::coverFactor(engine::Size picture, engine::Size window) {
    // A window side of 0 would divide by zero below, and a picture side of 0 would never reach the
    // window however far the factor rose.
    if (picture.width <= 0 || picture.height <= 0 || window.width <= 0 || window.height <= 0) {
        return 1;  // nothing sensible to cover with: leave the picture as it is
    }
    // A picture of 1000 by 500 in a window of 800 by 600 has the smaller ratio 0.83, starts at 0
    // and is raised to 2, as 500 is still too low. One of 2400 by 1800 starts at 3 and stays
    // there, although 1 would cover too.
    int factor = static_cast<int>(std::floor(std::min(picture.width / window.width, picture.height / window.height)));
    while (picture.width * static_cast<float>(factor) < window.width ||
           picture.height * static_cast<float>(factor) < window.height) {
        ++factor;
    }
    return factor;
}

nlohmann::ordered_json BWMenuScene::describeRunningMenu() {
    engine::Scene* running = engine::Director::instance().runningScene();
    if (running) {
        // Only direct children are searched, which is where wrapInScene() puts the layer.
        for (const auto& child : running->children()) {
            if (auto* menu = dynamic_cast<BWMenuScene*>(child.get())) {
                return menu->describeState();
            }
        }
    }
    return nlohmann::ordered_json::object();
}

void BWMenuScene::visibleSizeChanged() {
    engine::Node* screen = parent();
    // The copy is built while this menu is still in place, so if that fails the player keeps the
    // old one.
    BWMenuScene* fresh = freshCopy();
    if (!screen || !fresh) {
        return;
    }
    // Leaving the parent may drop the last reference to this menu; the extra one keeps it alive
    // until the function returns.
    engine::RefPtr<BWMenuScene> keep(this);
    // A question this menu asked is answered to the menu in its place.
    auto* asking = dynamic_cast<services::ui_dialog_observer*>(this);
    auto* successor = dynamic_cast<services::ui_dialog_observer*>(fresh);
    if (asking && successor) {
        services::hand_over_observer(asking, successor);
    }
    screen->addChild(fresh, zOrder());
    removeFromParent();
}

void BWMenuScene::startingScene() {
    BWAppSettings::instance()->recalculateVisibleSize();
}

void BWMenuScene::enteredMenu() {
    BWAppSettings::instance()->currentSceneType(BWAppSettings::SceneMenu);
    BWSoundManager::instance()->playMenuMusic();
}

engine::Scene* BWMenuScene::wrapInScene(BWMenuScene* layer) {
    if (!layer) {
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

void BWMenuScene::replaceRunningScene(engine::Scene* next) {
    if (next) {
        engine::Director::instance().replaceScene(next);
    }
}

engine::Sprite* BWMenuScene::addCoveringBackground() {
    engine::Sprite* background = engine::Sprite::create(kBackgroundPicture);
    const engine::Size window = BWAppSettings::visibleSize();
    // The same factor applies to width and height, so the picture is not distorted and may reach
    // beyond the window's edges.
    background->setScale(static_cast<float>(coverFactor(background->contentSize(), window)));
    background->setPosition(window.width / 2, window.height / 2);
    addChild(background);
    return background;
}

void BWMenuScene::addAnimatedSea() {
    m_seaNode = engine::Node::create();
    addChild(m_seaNode);
    m_animatedBg.addSunRays(m_seaNode);
    m_animatedBg.addBubles(m_seaNode, false);
    m_animatedBg.addBubles(m_seaNode, true);
    m_animatedBg.addFish(m_seaNode);
    m_animatedBg.instantAddFishSwarms(kInstantSwarms, m_seaNode);
}

BWTextButton* BWMenuScene::addBackButton(BWButton::Action action) {
    BWTextButton* back = menuButton("Back", kBackButtonWidth, kBackButtonHeight, 1.0f, std::move(action));
    if (!back) {
        return nullptr;
    }
    const engine::Size visible = BWAppSettings::visibleSize();
    // For a button measuring 150 by 50 on a screen 800 wide the scale is 120 / 150 = 0.8, which
    // puts it at x 60 + 40 = 100 and y 40.
    back->setScale(kBackButtonScreenShare * visible.width / back->contentSize().width);
    const float width = back->contentSize().width * back->scale();
    const float height = back->contentSize().height * back->scale();
    back->setPosition(width / 2 + kCornerMargin * visible.width, height);
    addChild(back);
    return back;
}

BWTextButton* BWMenuScene::menuButton(const std::string& title, float width, float height, float sizeFactor,
                                      BWButton::Action action) {
    return BWTextButton::create(title, width, height, std::move(action), sizeFactor, kButtonColor, kButtonPressedColor);
}

nlohmann::ordered_json BWMenuScene::stateHeader(const char* sceneName) const {
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    // The path is reported only while music is playing, so a track that has stopped does not show
    // up as current.
    const std::string music = audio.isBackgroundMusicPlaying() ? audio.backgroundMusicPath() : std::string();
    // The list of name and value pairs becomes a JSON object that keeps this order, and each menu
    // appends its own fields after these.
    return {{"scene", sceneName},
            {"frame", engine::Director::instance().frameCount()},
            {"music", music},
            // What the player is told about the saved progress, wherever it shows.
            {"progress_notice", BWProgressNotice::shownText()}};
}
