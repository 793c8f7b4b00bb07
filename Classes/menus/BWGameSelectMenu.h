// Between the main menu and the game: the campaign (on to the level
// selection) or survival, which opens once the last campaign level is won.
#pragma once

#include "menus/BWMenuScene.h"

class BWTextButton;

class BWGameSelectMenu : public BWMenuScene {
public:
    static engine::Scene* scene();
    static BWGameSelectMenu* create();

    /// Survival is open once the last level of the last pack is won with a star.
    static bool isSurvivalOpen();

    void menuCampaignCallback();
    void menuSurvivalCallback();
    void menuBackCallback();
    void onBackKey() override;

    BWTextButton* campaignButton() const { return m_campaign; }
    BWTextButton* survivalButton() const { return m_survival; }
    BWTextButton* backButton() const { return m_back; }
    engine::Sprite* background() const { return m_background; }

    nlohmann::ordered_json describeState() const override;

protected:
    BWMenuScene* freshCopy() const override;
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWGameSelectMenu() = default;
    bool init() override;

private:
    engine::Sprite* m_background = nullptr;  // children of the layer
    BWTextButton* m_campaign = nullptr;
    BWTextButton* m_survival = nullptr;
    BWTextButton* m_back = nullptr;
};
