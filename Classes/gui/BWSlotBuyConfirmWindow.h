// The question asked before a closed slot is opened: "Open slot for" the
// level's slot price, "Yes" or "No". Opened by the HUD only when the player
// can pay; "Yes" pays and goes on to the turret shop for that slot, "No" or
// the back key closes it with nothing bought.
#pragma once

#include "gui/BWWindow.h"

class BWSlotBuyConfirmWindow : public BWWindow {
public:
    static BWSlotBuyConfirmWindow* create();

    /// Closes the window and opens the slot.
    void confirmBtn_onPress(engine::Node* sender, engine::ControlEvent event);

    engine::ControlButton* yesButton() const { return m_yes; }
    engine::ControlButton* noButton() const { return m_no; }
    /// The header line: the text and the price tag after it.
    engine::Node* headerLine() const { return m_headerLine; }

private:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWSlotBuyConfirmWindow() = default;
    bool initConfirm();
    void addHeaderLine(int price);

    engine::ControlButton* m_yes = nullptr;  // children
    engine::ControlButton* m_no = nullptr;
    engine::Node* m_headerLine = nullptr;
};
