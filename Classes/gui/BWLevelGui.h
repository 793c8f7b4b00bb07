// The level's heads-up display: the gold, the wave counter, the base's
// health, the battle's controls (pause, next wave, game speed, meteor strike,
// mines, base repair, super-weapon shop) and the five turret slots. Made by
// the level, for the level, with the layer the slots go into; a child of the
// level, and destroyed with it.
//
// It is also the one way into the level's windows: at most one window is
// open; opening one pauses the level, dims the field (or not, for the move
// window) and disables the controls, slots and turrets as the window's tag
// says (BWWindow::Tag); closing it undoes all of that. While a window is open
// the window hears the back key, otherwise the HUD does.
#pragma once

#include "engine/ControlButton.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "engine/RefArray.h"
#include "engine/Sprite.h"
#include "progress/BWPlayerInfo.h"
#include "turrets/BWTurret.h"
#include "turrets/BWTurretSlot.h"

#include <vector>

class BWIconButton;
class BWLevel;
class BWLevelPauseWindow;
class BWNextWavePreview;
class BWWindow;

class BWLevelGui : public engine::Node, private BWPlayerInfo::Listener {
public:
    /// The controls' tags; every control goes to btnOnPress.
    enum Tag : int {
        TagPause = 0,
        TagMeteors = 2,
        TagSuperWeaponShop = 3,
        TagMines = 4,
        TagNextWave = 6,
        TagSpeedUp = 7,
        TagNormalSpeed = 8,
        TagRepair = 9,
    };
    enum SlotMode : int { SlotIdle = 0, SlotMoving = 1, SlotShop = 3 };

    static BWLevelGui* create(BWLevel& level, engine::Node* slotLayer);
    ~BWLevelGui() override;

    // ---- called by the level and the profile ---------------------------------------
    void updateMoney(int gold);
    void updateScore(int) {}
    void updateFreeSlots(int) {}
    void updateWaves(int level, int wave, int total);
    void updateBaseHp(float fraction);
    /// Write the profile's stock into both count labels of the button.
    void updateMeteors();
    void updateMines();
    void updateHealths();
    /// Between waves: normal speed, the next-wave button, and the wave figures of a campaign level.
    void showNextWaveButton();
    void hideNextWaveButton();
    BWTurretSlot* getSlot(int tag) const;
    /// Gives every empty slot the state; 0 recomputes open or closed from the free placements.
    void updateSlots(int state);
    SlotMode slotMode() const { return m_slotMode; }
    /// The player tapped a turret: its information window opens.
    void showTurretMenu(BWTurret* turret);
    /// The player tapped a slot (or, while moving a turret, a turret's slot).
    void turretSlotPressed(BWTurretSlot* slot);
    /// The end of a won level: the share of enemies destroyed, of base health, and the gold.
    void showLevelFinalScreen(float killed, float health, int gold);
    void showLevelLoseWindow(int count);
    /// A "00:00" label high in the middle of the field, for survival mode.
    engine::LabelBMFont* addTimer();
    /// The level pauses and resumes the HUD's back-key listening.
    void pause();
    void resume();
    void onBackKey() override;
    void btnOnPress(engine::MenuItem* sender);

    // ---- the window protocol, called by the windows ---------------------------------
    /// Closes the open window (if any), disables what the window's tag says,
    /// puts the background under it, pauses the level, scales the window to
    /// its width fraction and centres it.
    void openWindow(BWWindow* window);
    /// Takes the window and its background away, resumes the level and
    /// enables the controls again; clearSelection forgets the selected turret.
    void closeWindow(BWWindow* window, bool clearSelection);
    /// The one pause window of the level, made on first use.
    BWLevelPauseWindow* GetPauseWindow();
    /// The shop's choice: a level-1 turret of the type on the tapped slot, for its price.
    void purchaseTurretSelected(BWTurret::TurretTypes type);
    /// One more free placement for the slot price; the shop opens for the tapped slot.
    void slotBuyConfirmed();
    /// Pays the selected turret's upgrade and starts it; the selection is cleared.
    void upgradeTurret();
    void showShop();
    void showMoveTurret();
    /// The gold flashes red and the bad-action sound plays.
    void showInsufficientFunds();
    /// The menu and the pause button stop taking touches, and the slots and turrets when asked.
    /// The window changed shape: what hangs from the top of the screen (gold,
    /// waves, health, speed), the next-wave button at mid-height and the open
    /// window move to where a HUD built at the new size has them.
    void visibleSizeChanged();

    void disableActiveElements(bool slots, bool turrets);
    void enableActiveElements();
    /// A window's close button: a frameless icon that shrinks while pressed.
    static BWIconButton* createCloseBtn(float size, engine::ControlButton::Handler action);
    /// Black at a low opacity over the whole visible area.
    static engine::Node* createDimmingBackground();

    // ---- what tests and the state dump look at ----------------------------------------
    BWWindow* currentWindow() const { return m_currentWindow.get(); }
    engine::Node* currentBackground() const { return m_currentBackground.get(); }
    BWTurret* selectedTurret() const { return m_selectedTurret.get(); }
    BWTurretSlot* pressedSlot() const { return m_pressedSlot; }
    engine::Menu* menu() const { return m_menu; }
    engine::MenuItem* pauseButton() const { return m_pauseButton; }
    engine::MenuItem* nextWaveButton() const { return m_nextWaveButton; }
    engine::MenuItem* speedUpButton() const { return m_speedUpButton; }
    engine::MenuItem* normalSpeedButton() const { return m_normalSpeedButton; }
    engine::MenuItem* meteorButton() const { return m_meteorButton; }
    engine::MenuItem* mineButton() const { return m_mineButton; }
    engine::MenuItem* repairButton() const { return m_repairButton; }
    engine::MenuItem* shopButton(int which) const { return m_shopButtons[which]; }
    engine::LabelBMFont* goldLabel() const { return m_goldLabel; }
    const std::string& goldText() const { return m_goldLabel->getString(); }
    const std::string& waveText() const { return m_waveLabel->getString(); }
    /// The count shown on the button, normal image first.
    const std::string& meteorCountText(int image = 0) const { return m_meteorCountLabels[image]->getString(); }
    const std::string& mineCountText(int image = 0) const { return m_mineCountLabels[image]->getString(); }
    const std::string& repairCountText(int image = 0) const { return m_repairCountLabels[image]->getString(); }
    engine::Sprite* healthTrack() const { return m_healthTrack; }
    engine::Sprite* healthFill() const { return m_healthFill; }
    engine::Node* starMarker(int stars) const { return stars == 2 ? m_twoStarMarker : m_threeStarMarker; }
    engine::Sprite* goldPanel() const { return m_goldPanel; }
    float baseHpShown() const { return m_hpShown; }
    bool isFast() const { return m_fast; }
    BWNextWavePreview* nextWavePreview() const { return m_nextWavePreview; }

private:
    // The profile's changes reach the HUD of the running level only, as
    // they did when the profile looked that HUD up (BWLevelGui.profile.cpp).
    bool isTheRunningLevelsHud() const;
    void levelMoneyChanged(int gold) override;
    void levelStockChanged(BWPlayerInfo::Stock kind) override;
    void levelUpgradesToRecheck() override;

    using CountLabels = engine::LabelBMFont* [2];

    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    explicit BWLevelGui(BWLevel& level) : m_level(level) {}
    bool initGui(engine::Node* slotLayer);
    void addSlots(engine::Node* slotLayer);
    engine::MenuItem* createIconButton(int tag, const std::string& icon, const std::string& background,
                                       const std::string& pressed);
    engine::MenuItem* createItemButton(int tag, const std::string& icon, CountLabels& counts);
    engine::MenuItem* addShopButton(float x);
    engine::MenuItem* addItemButtonAbove(int tag, const std::string& icon, CountLabels& counts,
                                         const engine::MenuItem* below);
    void addGoldPanel();
    void addWaveField();
    void addNextWaveAndSpeedButtons();
    void addRepairButtonAndHealthBar();
    void addStarMarkers();
    /// `node` stands `share` of the visible height up plus a fixed offset:
    /// a change of height moves it by that share of the change.
    void followHeight(engine::Node* node, float share);
    /// Scales and centres an open window for the visible size.
    void placeWindow(BWWindow* window) const;
    void setSpeed(bool fast);
    static void showCount(CountLabels& counts, int count);

    void moveSelectedTurretTo(BWTurretSlot* slot);
    void idleSlotPressed(BWTurretSlot* slot);
    void useMeteorStrike();
    void useMines();
    void useRepair();
    void showSuperWeaponShop();
    void openPauseWindow();

    BWLevel& m_level;  // the HUD's own level, its parent
    engine::LabelBMFont* m_goldLabel = nullptr;
    engine::LabelBMFont* m_waveLabel = nullptr;
    CountLabels m_meteorCountLabels = {};
    CountLabels m_mineCountLabels = {};
    CountLabels m_repairCountLabels = {};
    engine::MenuItem* m_speedUpButton = nullptr;
    engine::MenuItem* m_normalSpeedButton = nullptr;
    engine::Menu* m_menu = nullptr;
    // The turret whose window is or was open; it may be sold or taken away meanwhile.
    engine::WeakPtr<BWTurret> m_selectedTurret;
    engine::WeakPtr<BWWindow> m_currentWindow;  // a child of the HUD while open
    // Prepared for the window being opened, kept until it is under the window.
    engine::RefPtr<engine::Node> m_currentBackground;
    engine::MenuItem* m_nextWaveButton = nullptr;
    SlotMode m_slotMode = SlotIdle;
    engine::RefArray<BWTurretSlot>* m_slots = nullptr;  // retained
    BWTurretSlot* m_pressedSlot = nullptr;              // one of m_slots
    engine::MenuItem* m_pauseButton = nullptr;
    engine::Sprite* m_healthFill = nullptr;
    engine::Node* m_twoStarMarker = nullptr;
    engine::Node* m_threeStarMarker = nullptr;
    BWLevelPauseWindow* m_pauseWindow = nullptr;  // retained once made
    bool m_fast = false;
    BWNextWavePreview* m_nextWavePreview = nullptr;  // a child

    // Controls the layout of others hangs on.
    engine::MenuItem* m_shopButtons[2] = {};
    engine::MenuItem* m_meteorButton = nullptr;
    engine::MenuItem* m_mineButton = nullptr;
    engine::MenuItem* m_repairButton = nullptr;
    engine::Sprite* m_goldPanel = nullptr;
    engine::Sprite* m_healthTrack = nullptr;
    float m_hpShown = 1;
    struct HeightAnchor {
        engine::WeakPtr<engine::Node> node;
        float share;
    };
    std::vector<HeightAnchor> m_heightAnchors;
    float m_laidOutHeight = 0;  // the visible height the HUD was laid out for
};
