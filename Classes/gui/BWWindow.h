// The base of every in-level window. A window is opened and closed only
// through the level HUD (BWLevelGui::openWindow and closeWindow), which
// pauses the battle, dims the field and disables the HUD's controls while it
// is up; the HUD owns the window and its background while it is open.
//
// The window's tag tells the HUD how to open and close it (Tag below). The
// window's origin is its centre; its content size is its panel's, so the
// HUD's scaling by the width fraction applies to the panel. While it is open
// the window alone hears the back key.
#pragma once

#include "engine/ControlButton.h"
#include "engine/Node.h"
#include "engine/Scale9Sprite.h"

class BWLevel;
class BWLevelGui;

class BWWindow : public engine::Node {
public:
    /// The tags the HUD's window protocol tells apart. Tutorials keep the
    /// engine's no-tag value.
    enum Tag : int {
        TagTurretInfo = 0,
        TagTurretMove = 1,
        TagShop = 3,
        TagPause = 4,
        TagVictory = 5,
        TagSlotBuy = 6,
        TagDefeat = 7,
        TagSuperWeaponShop = 8,
        TagNewTurret = 10,
        TagTutorial = kNoTag,
    };
    /// The standard frame's header height, in the window's own points.
    static constexpr float kHeaderHeight = 70;
    /// The close button of an ordinary window (the pause window's is larger).
    static constexpr float kCloseButtonSize = 55;
    static constexpr float kDefaultWidthFraction = 0.5f;

    static BWWindow* create();

    /// The engine node's initialisation, and the window starts listening to the back key.
    bool init() override;
    /// Closes the window through the HUD, the selection cleared; the victory
    /// and defeat windows wait for their own buttons instead.
    void onBackKey() override;
    /// Asks the HUD to close this window with the selection cleared.
    void closeBtn_onPress(engine::Node* sender, engine::ControlEvent event);

    /// Victory and defeat do not close on the back key.
    static bool isDeafToBackKey(int tag);

    /// Share of the visible width the panel takes once the HUD has opened the window.
    float widthFraction() const { return m_widthFraction; }
    void setWidthFraction(float fraction) { m_widthFraction = fraction; }
    /// The dimming (or empty) node the HUD put under the window; the HUD owns
    /// it, and it is forgotten when the window closes.
    engine::Node* background() const { return m_background; }
    void setBackground(engine::Node* background) { m_background = background; }

    /// The standard frame's parts; null for a window without the frame.
    engine::Scale9Sprite* header() const { return m_header; }
    engine::Scale9Sprite* panel() const { return m_panel; }
    /// The close button addCloseButton made, or null.
    engine::ControlButton* closeButton() const { return m_closeButton; }
    /// How far the window reaches above its origin (header and close button
    /// included) and below it, in its own points.
    float heightAbove() const;
    float heightBelow() const { return 0.5f * contentSize().height; }
    /// Where the title sits: the middle of the header.
    engine::Vec2 titlePosition() const;
    /// Where a close button of that displayed width sits: the right end of the header.
    engine::Vec2 closeButtonPosition(float buttonWidth) const;

protected:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWWindow() = default;

    /// The opening of most windows' initialisers: the tag, the width
    /// fraction and the standard frame around a panel of width x height.
    void setUpFramedWindow(int tag, float widthFraction, float width, float height);
    /// The frame most windows share: a content panel of width x height
    /// centred on the window's origin and a header of the same width right
    /// above it. The window takes the panel's size.
    void addStandardFrame(float width, float height);
    /// Centres the title on the header and adds it.
    void addTitle(engine::Node* title);
    /// Makes a close button of that size and puts it at the right end of the header.
    engine::ControlButton* addCloseButton(float size = kCloseButtonSize);
    /// Puts an already made button at the right end of the header (after the caller rescaled it).
    void placeAtHeaderEnd(engine::Node* button);
    /// The panel's lower left corner and size, in the window's points.
    engine::Vec2 panelOrigin() const;
    engine::Size panelSize() const;
    /// The level the window is open in: windows only open inside one.
    static BWLevel& battle();
    /// The level's HUD, which opens and closes its windows; null on a field without one.
    static BWLevelGui* hud();

private:
    engine::Node* m_background = nullptr;  // owned by the HUD while the window is open
    float m_widthFraction = kDefaultWidthFraction;
    engine::Scale9Sprite* m_header = nullptr;  // children of the window
    engine::Scale9Sprite* m_panel = nullptr;
    engine::ControlButton* m_closeButton = nullptr;
};
