/*
 * Builds a framed panel with a centred two-line prompt and a close button. The frame has to come
 * first, since the text is placed from the panel's corner and size and the close button from the
 * header.
 */
#include "gui/BWTurretMoveWindow.h"

#include "core/BWAppSettings.h"
#include "engine/LabelBMFont.h"

namespace {
constexpr float kWidthFraction = 0.4f;
constexpr float kPanelWidth = 500;
constexpr float kPanelHeight = 100;
}  // namespace

BWTurretMoveWindow* BWTurretMoveWindow::create() {
    auto* window = engine::makeAutoreleased<BWTurretMoveWindow>();
    if (!window->init() || !window->initMove()) {
        return nullptr;  // the pool lets it go
    }
    return window;
}

bool BWTurretMoveWindow::initMove() {
    setUpFramedWindow(TagTurretMove, kWidthFraction, kPanelWidth, kPanelHeight);
    engine::LabelBMFont* text = engine::LabelBMFont::create("Select new place\nfor turret", BWAppSettings::m_fontPath,
                                                            0, engine::TextAlignment::Center);
    text->setColor({255, 255, 255});
    const engine::Vec2 origin = panelOrigin();
    const engine::Size panel = panelSize();
    // For the 500 by 100 panel the corner is (-250, -50), so the text lands on (0, 0), the
    // window's centre.
    text->setPosition(origin.x + panel.width / 2, origin.y + panel.height / 2);
    addChild(text);
    addCloseButton();
    return true;
}
