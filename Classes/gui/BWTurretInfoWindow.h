// A placed turret's sheet: its kind and level, three gauges (damage, fire
// speed, range), and the upgrade (or a lock, or nothing at the top level),
// move and sell buttons. Opened by the HUD when the player taps a turret.
// Selling asks first through the host's yes/no dialog; the window stays open
// until the answer comes, and an answer that arrives after the window has
// gone is dropped (the observer's destructor cancels it).
#pragma once

#include "Services.h"
#include "gui/BWWindow.h"
#include "turrets/BWTurret.h"
#include "turrets/BWTurretTypeInfo.h"
#include "widgets/BWButton.h"
#include "widgets/BWSellButton.h"

#include <string>

class BWTurretInfoWindow : public BWWindow, public services::ui_dialog_observer {
public:
    /// The dialog that asks whether to sell.
    static constexpr int kSellDialogId = 11;

    static BWTurretInfoWindow* create(BWTurret* turret);

    void upgradeSubmitBtn_onPress(engine::Node* sender, engine::ControlEvent event);
    void moveBtn_onPress(engine::Node* sender, engine::ControlEvent event);
    void sellBtn_onPress(engine::Node* sender, engine::ControlEvent event);
    /// A yes to the sale dialog sells the turret; any other answer changes nothing.
    void ui_on_yes_no_dialog(int id, int answer) override;

    /// The kind's name in titles, with its trailing blank ("Laser "); empty for an unknown kind.
    static std::string kindName(int type);
    /// The gauges' fractions for a record (not clamped).
    static float damageFraction(const BWTurretTypeInfo& record);
    static float fireSpeedFraction(const BWTurretTypeInfo& record);
    static float rangeFraction(const BWTurretTypeInfo& record);

    /// The upgrade button, the lock, or null at the kind's top level.
    BWButton* upgradeButton() const { return m_upgradeButton; }
    BWButton* moveButton() const { return m_moveButton; }
    BWSellButton* sellButton() const { return m_sellButton; }
    engine::Node* title() const { return m_title; }
    int sellValue() const { return m_sellValue; }
    BWTurret* turret() const { return m_turret.get(); }

private:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWTurretInfoWindow() = default;
    bool initInfo(BWTurret* turret);
    void addGauges(const BWTurretTypeInfo& record);
    void addButtons(const BWTurretTypeInfo& record);

    BWButton* m_upgradeButton = nullptr;  // child, may be null
    engine::WeakPtr<BWTurret> m_turret;
    int m_sellValue = 0;
    BWButton* m_moveButton = nullptr;  // children
    BWSellButton* m_sellButton = nullptr;
    engine::Node* m_title = nullptr;
};
