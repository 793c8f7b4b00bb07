// The campaign, one pack ("Level zone") a page: ten level tiles with their
// lock or stars, paging between the packs and on to a page that asks for a
// rating, "Reset" of the whole campaign, and the way into survival. A fresh
// profile gets its first open level and starting stocks here.
#pragma once

#include "Services.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "menus/BWMenuScene.h"

class BWIconButton;
class BWTextButton;

class BWLevelSelectMenu : public BWMenuScene, public services::ui_dialog_observer {
public:
    /// The dialog that asks whether to wipe the campaign.
    static constexpr int kResetDialogId = 0;
    /// The tint of a star that was not earned.
    static constexpr engine::Color3B kMissingStarTint{78, 82, 113};

    /// A scene with the level selection on the pack last played.
    static engine::Scene* scene();
    static BWLevelSelectMenu* create();

    /// The tile of a level (index in its pack) with the look of its status.
    static engine::Node* createTile(int level, int status, bool pressed);
    /// "Watch how" beside a level's tile: the level's recorded winning game.
    void addWatchButton(int level, const engine::MenuItem* tile);
    void menuWatchCallback(engine::MenuItem* item);

    void drawLevelPack();
    void prevPackCallback();
    void nextPackCallback();
    void menuLevelCallback(engine::MenuItem* item);
    void freeModeCallback();
    void menuResetCallback();
    void rateBtn_onPress();
    void menuBackCallback();
    void onBackKey() override;
    void ui_on_yes_no_dialog(int id, int answer) override;

    /// 0 to 2 a pack's page, the number of packs for the rate page.
    int currentPack() const { return m_currentPack; }
    bool isRatePage() const;
    /// The tiles of the page shown (null on the rate page).
    engine::Menu* levelMenu() const { return m_levelMenu; }
    engine::Node* ratePanel() const { return m_ratePanel; }
    BWIconButton* previousButton() const { return m_previous; }
    BWIconButton* nextButton() const { return m_next; }
    engine::LabelBMFont* title() const { return m_title; }
    BWTextButton* resetButton() const { return m_reset; }
    BWTextButton* backButton() const { return m_back; }
    BWTextButton* freeModeButton() const { return m_freeMode; }
    BWTextButton* rateButton() const { return m_rate; }

    nlohmann::ordered_json describeState() const override;

protected:
    BWMenuScene* freshCopy() const override;
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWLevelSelectMenu() = default;
    bool init() override;

private:
    nlohmann::ordered_json describeTiles() const;
    nlohmann::ordered_json describeWatchButtons() const;
    void addTitle();
    void addButtons();
    BWIconButton* addPager(float cellX, BWButton::Action action);
    void drawRatePage();
    void drawPackPage();
    static void showPager(BWIconButton* pager, bool shown);
    /// The height of the previous and next buttons, the rows below the tiles.
    float rowHeight() const;
    float pagerHeight() const;
    int packCount() const;

    int m_currentPack = 0;
    engine::Menu* m_levelMenu = nullptr;  // children of the layer, or null
    engine::Node* m_ratePanel = nullptr;
    BWTextButton* m_rate = nullptr;  // on the rate panel
    BWIconButton* m_previous = nullptr;
    BWIconButton* m_next = nullptr;
    engine::LabelBMFont* m_title = nullptr;
    BWTextButton* m_reset = nullptr;
    BWTextButton* m_back = nullptr;
    BWTextButton* m_freeMode = nullptr;
};
