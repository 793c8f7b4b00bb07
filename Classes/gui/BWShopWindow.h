// The turret shop: one button for each of the six turret kinds, in a row
// centred on the panel. A kind the level does not offer yet shows a disabled
// lock; a kind the player cannot pay for is disabled and shown pressed, with
// a reddish price. Opened by the HUD when the player taps an open slot;
// choosing a kind closes the shop and places the turret on that slot.
#pragma once

#include "gui/BWWindow.h"
#include "turrets/BWTurret.h"
#include "turrets/BWTurretTypeInfo.h"
#include "widgets/BWButton.h"

#include <array>

class BWShopWindow : public BWWindow {
public:
    /// The kinds in the order the shop shows them.
    static constexpr std::array<BWTurret::TurretTypes, 6> kKinds = {
        BWTurret::Laser, BWTurret::Plasma, BWTurret::Torpedo, BWTurret::Beam, BWTurret::Flak, BWTurret::Shock};
    static constexpr float kButtonGap = 20;

    static BWShopWindow* create();

    /// A kind's button, carrying the kind's level-1 record as its user data.
    BWButton* createTurretButton(const BWTurretTypeInfo* record);
    /// Closes the shop and buys the kind of the pressed button for the tapped slot.
    void confirmBtn_onPress(engine::Node* sender, engine::ControlEvent event);

    /// The record a turret button carries.
    static const BWTurretTypeInfo* recordOf(const engine::Node* button);
    /// The row of turret buttons, in shop order.
    engine::Node* row() const { return m_row; }
    /// Lays the row's buttons out side by side and centres the row on the panel.
    void layOutRow();

private:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWShopWindow() = default;
    bool initShop();

    engine::Node* m_row = nullptr;  // child
};
