// The level's heads-up display: the gold, the wave counter, the base's
// health, the battle's buttons (next wave, game speed) and the five turret
// slots. Made by the level with the layer the slots go into; a child of the
// level.
#pragma once

#include "BWTurret.h"
#include "BWTurretSlot.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "engine/RefArray.h"
#include "engine/Sprite.h"

class BWLevelGui : public engine::Node {
public:
    enum Tag : int { TagPause = 0, TagNextWave = 6, TagSpeedUp = 7, TagNormalSpeed = 8 };
    enum SlotMode : int { SlotIdle = 0, SlotMoving = 1, SlotShop = 3 };

    static BWLevelGui* create(engine::Node* slotLayer);
    ~BWLevelGui() override;

    void updateMoney(int gold);
    void updateScore(int) {}
    void updateFreeSlots(int) {}
    void updateWaves(int level, int wave, int total);
    void updateBaseHp(float fraction);
    /// The super-weapon counters; their buttons arrive with the super weapons.
    void updateMeteors() {}
    void updateMines() {}
    void updateHealths() {}
    void showNextWaveButton();
    void hideNextWaveButton();
    BWTurretSlot* getSlot(int tag) const;
    /// Gives every empty slot the state; 0 recomputes open or closed from the free placements.
    void updateSlots(int state);
    SlotMode slotMode() const { return m_slotMode; }
    /// The player tapped a turret: its window opens (the windows arrive with the HUD's windows).
    void showTurretMenu(BWTurret* turret);
    /// The player tapped a slot (or, while moving a turret, a turret's slot).
    void turretSlotPressed(BWTurretSlot* slot);
    BWTurret* selectedTurret() const { return m_selectedTurret; }
    BWTurretSlot* pressedSlot() const { return m_pressedSlot; }
    /// The end of a won level: the share of enemies destroyed, of base health, and the gold.
    void showLevelFinalScreen(float killed, float health, int gold);
    void showLevelLoseWindow(int count);
    void pause();
    void resume();
    void btnOnPress(engine::MenuItem* sender);

    engine::MenuItem* nextWaveButton() const { return m_nextWaveButton; }
    engine::MenuItem* speedUpButton() const { return m_speedUpButton; }
    engine::MenuItem* normalSpeedButton() const { return m_normalSpeedButton; }
    const std::string& goldText() const { return m_goldLabel->getString(); }
    const std::string& waveText() const { return m_waveLabel->getString(); }
    float baseHpShown() const { return m_hpShown; }
    bool isFast() const { return m_fast; }

private:
    BWLevelGui() = default;
    bool initGui(engine::Node* slotLayer);
    engine::MenuItem* iconButton(int tag, const std::string& icon, const std::string& background,
                                 const std::string& pressed);
    void addGoldPanel();
    void addHealthBar(engine::Node* anchorItem);
    void showEndBanner(const std::string& text);

    engine::LabelBMFont* m_goldLabel = nullptr;
    engine::LabelBMFont* m_waveLabel = nullptr;
    engine::Menu* m_menu = nullptr;
    engine::MenuItem* m_speedUpButton = nullptr;
    engine::MenuItem* m_normalSpeedButton = nullptr;
    engine::MenuItem* m_nextWaveButton = nullptr;
    engine::RefArray<BWTurretSlot>* m_slots = nullptr;  // retained
    engine::MenuItem* m_pauseButton = nullptr;
    engine::Sprite* m_healthFill = nullptr;
    engine::Sprite* m_goldPanel = nullptr;
    float m_hpShown = 1;
    SlotMode m_slotMode = SlotIdle;
    BWTurret* m_selectedTurret = nullptr;
    BWTurretSlot* m_pressedSlot = nullptr;
    bool m_fast = false;
};
