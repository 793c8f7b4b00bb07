// The super-weapon shop: base repairs, meteor strikes and mines for gold, each
// in a fixed bundle at a fixed price. It stays open after a purchase so that
// several bundles can be bought in a row; an offer the gold no longer covers
// is switched off for the rest of the window's life.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include "engine/LabelBMFont.h"
#include "gui/BWWindow.h"
#include "widgets/BWIconButtonWithPrice.h"

#include <string>

class BWSuperWeaponShopWindow : public BWWindow {
public:
    /// The offers' button tags.
    enum Offer : int { OfferMeteors = 0, OfferMines = 1, OfferRepairs = 2 };
    static constexpr int kOfferCount = 3;

    struct OfferInfo {
        Offer offer;
        const char* picture;
        int bundle;         // items per purchase, shown on the icon
        int price;          // gold
        const char* item;   // the detailed event's name for it
        const char* event;  // the short event
    };
    /// The offers in the order of the row.
    static const OfferInfo kOffers[kOfferCount];
    static const OfferInfo& offerInfo(Offer offer);

    static BWSuperWeaponShopWindow* create();

    void btnCallbackEvent(engine::Node* sender, engine::ControlEvent event);
    void btnCallback(engine::Node* sender);
    /// Shows the gold and switches off every offer it no longer covers.
    void checkButtonsForPrices();

    /// The detailed event of one bundle bought in the running level (campaign or survival).
    static std::string detailedEvent(const OfferInfo& offer);

    engine::LabelBMFont* goldLabel() const { return m_goldLabel; }
    BWIconButtonWithPrice* offerButton(Offer offer) const { return m_offerButtons[offer]; }

    /// The window's figures as JSON members, for the level's state dump.
    nlohmann::ordered_json describeState() const;

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWSuperWeaponShopWindow() = default;
    bool initWindow();

private:
    void addGoldDisplay();
    void addOffers();
    BWIconButtonWithPrice* createOfferButton(const OfferInfo& offer);

    engine::LabelBMFont* m_goldLabel = nullptr;               // children of the window
    BWIconButtonWithPrice* m_offerButtons[kOfferCount] = {};  // by Offer
};
