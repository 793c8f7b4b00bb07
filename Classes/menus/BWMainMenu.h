// The first screen: "Play", the sound and music switches, the leaderboard and
// achievements of the game service, sharing, and on the back key an exit
// that asks once for a rating.
#pragma once

#include "Services.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "menus/BWMenuScene.h"

#include <string>

class BWStateIconButton;
class BWTextButton;

class BWMainMenu : public BWMenuScene, public services::ui_dialog_observer {
public:
    /// The dialog that asks for a rating before the game closes.
    static constexpr int kExitDialogId = 2;
    /// The tag of the share item that posts the invitation.
    static constexpr int kShareInvitationTag = 0;

    /// A scene with the main menu; the menu music starts (or keeps playing).
    static engine::Scene* scene();
    static BWMainMenu* create();
    ~BWMainMenu() override;

    void menuPlayCallback();
    /// Sound and music on <-> off.
    static void soundCallback();
    static void musicCallback();
    void gameCenterCallback();
    void leaderboardCallback();
    void achievementsCallback();
    void shareBtnCallback(engine::MenuItem* item);
    void onBackKey() override;
    void ui_on_yes_no_dialog(int id, int answer) override;

    /// The invitation posted by the share button.
    static std::string shareText();

    BWTextButton* playButton() const { return m_play; }
    BWStateIconButton* soundSwitch() const { return m_soundSwitch; }
    BWStateIconButton* musicSwitch() const { return m_musicSwitch; }
    /// The game-service sign, achievements and leaderboard icons, in that order.
    engine::MenuItem* serviceIcon(int index) const { return m_serviceIcons[index]; }
    engine::MenuItem* shareItem() const { return m_share; }
    engine::Sprite* background() const { return m_background; }

    nlohmann::ordered_json describeState() const override;

protected:
    BWMenuScene* freshCopy() const override;
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWMainMenu() = default;
    bool init() override;

private:
    void addServiceIcons(float iconSize);
    void addSwitches(float iconSize);
    static void closeGame();

    engine::Sprite* m_background = nullptr;  // children of the layer from here on
    BWTextButton* m_play = nullptr;
    engine::MenuItem* m_serviceIcons[3] = {};
    engine::MenuItem* m_share = nullptr;
    BWStateIconButton* m_soundSwitch = nullptr;
    BWStateIconButton* m_musicSwitch = nullptr;
};
