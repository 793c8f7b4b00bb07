// Building the HUD and keeping its layout: the controls, the gold and wave
// fields, the health bar, the slots, and where they stand when the window
// changes shape. What it shows, its slots, its windows and its input live in
// the BWLevelGui.<concern>.cpp files beside this one.
#include "gui/BWLevelGui.h"

#include "battle/BWBase.h"
#include "battle/BWLevel.h"
#include "core/BWAppSettings.h"
#include "engine/BitmapFont.h"
#include "engine/TextureCache.h"
#include "gui/BWLevelPauseWindow.h"
#include "gui/BWLevelShortcuts.h"
#include "gui/BWNextWavePreview.h"
#include "gui/BWWindow.h"
#include "progress/BWPlayerInfo.h"

#include <algorithm>

using engine::Vec2;

namespace {
constexpr int kSlotCount = 5;
constexpr int kMenuZ = 1;
// Pause and shop buttons are a share of the layout's reference height, so
// they stay finger-sized and the same on every shape.
constexpr float kBigButtonHeightShare = 0.095f;
const engine::Color3B kWhite{255, 255, 255};
// How far the HUD's elements follow the top of the screen.
constexpr float kTop = 1.0f;
// This share and the next serve twice: they place an element at a share of the visible height and
// are passed to followHeight(). Using one number for both keeps the element at the same relative
// height after a resize.
constexpr float kMidHeight = 0.5f;
constexpr float kTimerHeight = 0.75f;
// The gold panel's gap under the top edge, a share of the reference height.
constexpr float kGoldPanelTopGap = 0.01f;

float bigButtonHeight() {
    return kBigButtonHeightShare * BWAppSettings::referenceHeight();
}

// Size on screen as far as the node's own scale goes; the scale of its parents is not counted. Set
// the scale before asking for a size to place the node by.
float shownWidth(const engine::Node* node) {
    return node->contentSize().width * node->scaleX();
}
float shownHeight(const engine::Node* node) {
    return node->contentSize().height * node->scaleY();
}

// Scales a label so that one line of its font is `height` high.
void fitLineHeight(engine::LabelBMFont* label, float height) {
    // Measures by the font rather than by the label's content, so the scale does not depend on the
    // text it holds at the moment. A font line of 40 fitted to 20 gives 0.5. Without a font or a
    // line height the scale is left alone.
    if (label->font() && label->font()->lineHeight() > 0) {
        label->setScale(height / label->font()->lineHeight());
    }
}
}  // namespace

BWLevelGui* BWLevelGui::create(BWLevel& level, engine::Node* slotLayer) {
    auto* gui = engine::makeAutoreleased<BWLevelGui>(level);
    // init() has to succeed before initGui() adds children. The slots go into the caller's layer,
    // not into the HUD itself.
    if (!gui->init() || !gui->initGui(slotLayer)) {
        return nullptr;  // the pool lets it go
    }
    return gui;
}

BWLevelGui::~BWLevelGui() {
    // A window still open goes with the HUD. It is not closed the usual way:
    // that resumes the running level, which by now is the next one (a restart)
    // and may be holding its own opening window.
    if (BWWindow* window = m_currentWindow.get()) {
        window->setBackKeyEnabled(false);
    }
    // Balances the retain() in addSlots(). The pointer is null when initGui() never ran.
    if (m_slots) {
        m_slots->release();
    }
    if (m_pauseWindow) {
        m_pauseWindow->release();
    }
    setBackKeyEnabled(false);
    // Undoes the registration made in initGui(); otherwise the player info would keep a pointer to
    // a destroyed HUD.
    BWPlayerInfo::removeListener(this);
}

// The order of the steps is part of the layout. The gold panel comes first because the wave field,
// the speed buttons and the health track are placed from its position and size. Each shop button
// must exist before the item button that stands above it, and the star markers need the health
// track.
bool BWLevelGui::initGui(engine::Node* slotLayer) {
    BWPlayerInfo::addListener(this);
    setBackKeyEnabled(true);
    // The height all positions below are computed for; visibleSizeChanged() measures its first
    // shift from it.
    m_laidOutHeight = BWAppSettings::visibleSize().height;
    addSlots(slotLayer);
    m_menu = engine::Menu::create();
    // At the origin, so that menu items and the HUD's direct children share the same coordinates.
    m_menu->setPosition(0, 0);
    addChild(m_menu, kMenuZ);

    m_pauseButton = createIconButton(TagPause, "gui/pause.png", "gui/g_big.png", "gui/g_big_press.png");
    m_pauseButton->setScale(bigButtonHeight() / m_pauseButton->contentSize().height);
    // A centre at 0.6 of the button's size leaves a tenth of it as a margin: a button 50 wide has
    // its centre at 30 and its left edge at 5.
    m_pauseButton->setPosition(0.6f * shownWidth(m_pauseButton), 0.6f * shownHeight(m_pauseButton));
    m_menu->addItem(m_pauseButton);

    addGoldPanel();
    addWaveField();

    const float visibleWidth = BWAppSettings::visibleSize().width;
    m_shopButtons[0] = addShopButton(visibleWidth);
    m_meteorButton = addItemButtonAbove(TagMeteors, "gui/bomb.png", m_meteorCountLabels, m_shopButtons[0]);
    // Replaces the placeholder text of the count labels just created.
    updateMeteors();
    // Comes after the meteor button on purpose: its width decides how far left this column stands.
    m_shopButtons[1] = addShopButton(m_shopButtons[0]->position().x);
    m_mineButton = addItemButtonAbove(TagMines, "gui/mine.png", m_mineCountLabels, m_shopButtons[1]);
    updateMines();

    addNextWaveAndSpeedButtons();
    addRepairButtonAndHealthBar();
    updateHealths();
    addStarMarkers();
    GetPauseWindow();
    addChild(BWLevelShortcuts::create(this));
    m_nextWavePreview = BWNextWavePreview::create(m_level, this);
    addChild(m_nextWavePreview, BWNextWavePreview::kDrawOrder);
    return true;
}

void BWLevelGui::addSlots(engine::Node* slotLayer) {
    m_slots = engine::RefArray<BWTurretSlot>::create();
    // The HUD keeps the array beyond the autorelease pool with this reference, which the
    // destructor gives back.
    m_slots->retain();
    for (int tag = 0; tag < kSlotCount; ++tag) {
        BWTurretSlot* slot = BWTurretSlot::create(m_level);
        // The tag is the slot's index from the left, 0 to 4, and also sets its place: slot 3
        // stands three steps after the first.
        slot->setTag(tag);
        slot->setPosition(BWBase::m_firstTurretOffset + static_cast<float>(tag) * BWBase::m_betweenTurretOffset,
                          BWBase::m_turretY);
        m_slots->add(slot);
        slotLayer->addChild(slot);
    }
}

// Builds the normal and the pressed look separately, each with its own sprites, because a node can
// have only one parent.
engine::MenuItem* BWLevelGui::createIconButton(int tag, const std::string& icon, const std::string& background,
                                               const std::string& pressed) {
    auto compose = [&icon](const std::string& back) {
        engine::Node* image = engine::Node::create();
        engine::Sprite* backSprite = engine::Sprite::create(back);
        backSprite->setAnchorPoint({0, 0});
        image->addChild(backSprite);
        // The plain container does not take its size from its children. Callers divide by the
        // button's height to scale it, so it must get the background's size here.
        image->setContentSize(backSprite->contentSize());
        engine::Sprite* iconSprite = engine::Sprite::create(icon);
        iconSprite->setPosition(backSprite->contentSize().width / 2, backSprite->contentSize().height / 2);
        image->addChild(iconSprite);
        return image;
    };
    engine::MenuItem* item = engine::MenuItemSprite::create(compose(background), compose(pressed), nullptr,
                                                            [this](engine::MenuItem* sender) { btnOnPress(sender); });
    // The buttons share btnOnPress() as their callback, so the tag is what tells it which one was
    // pressed.
    item->setTag(tag);
    return item;
}

// Like createIconButton(), but with a stock count on the button. Each look has its own label, and
// both are stored in `counts` so that showCount() can keep them equal.
engine::MenuItem* BWLevelGui::createItemButton(int tag, const std::string& icon, CountLabels& counts) {
    auto compose = [&icon](engine::LabelBMFont*& count) {
        engine::Node* image = engine::Node::create();
        engine::Sprite* back = engine::Sprite::create("gui/g_area.png");
        back->setAnchorPoint({0, 0});
        image->addChild(back);
        const engine::Size size = back->contentSize();
        image->setContentSize(size);
        engine::Sprite* iconSprite = engine::Sprite::create(icon);
        iconSprite->setPosition(0.42f * size.width, 0.57f * size.height);
        image->addChild(iconSprite);
        // A placeholder with some height, needed for the scale below; the real number is set after
        // the button is built.
        count = engine::LabelBMFont::create("000", BWAppSettings::m_fontPath, 0, engine::TextAlignment::Right);
        count->setColor(kWhite);
        // Anchored at its right end, so a number with more digits grows to the left and stays on
        // the button.
        count->setAnchorPoint({1, 0.5f});
        if (count->contentSize().height > 0) {
            count->setScale(0.24f * size.height / count->contentSize().height);
        }
        count->setPosition(0.85f * size.width, 0.22f * size.height);
        image->addChild(count);
        return image;
    };
    engine::Node* normal = compose(counts[0]);
    engine::Node* pressed = compose(counts[1]);
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(
        normal, pressed, nullptr, [this](engine::MenuItem* sender) { btnOnPress(sender); });
    // The pressed look shrinks about the button's centre.
    pressed->setScale(0.9f);
    // Scaled from its lower left corner, a look 100 wide would cover 0 to 90. The shift of 5 makes
    // it 5 to 95.
    pressed->setPosition(0.05f * normal->contentSize().width, 0.05f * normal->contentSize().height);
    item->setTag(tag);
    return item;
}

// `rightOf` is the screen's right edge for the first button and the first button's centre for the
// second.
engine::MenuItem* BWLevelGui::addShopButton(float rightOf) {
    engine::MenuItem* shop = createIconButton(TagSuperWeaponShop, "gui/++.png", "gui/g_big.png", "gui/g_big_press.png");
    shop->setScale(bigButtonHeight() / shop->contentSize().height);
    // The first stands at the right edge, the second one column and a gap to
    // its left. The meteor button above the first is wider than a shop
    // button: the column is as wide as it, or the mine button beside it
    // would overlap it and a tap there press both.
    const bool first = m_shopButtons[0] == nullptr;
    const float column = std::max(shownWidth(shop), m_meteorButton ? shownWidth(m_meteorButton) : 0.0f);
    // With a width of 800, shop buttons 50 wide and a meteor button 60 wide, the centres are 800 -
    // 30 = 770 and 770 - 66 = 704. The mine button, if also 60 wide, ends at 734 and the meteor
    // button begins at 740.
    const float x = first ? rightOf - 0.6f * shownWidth(shop) : rightOf - 1.1f * column;
    shop->setPosition(x, 0.6f * shownHeight(shop));
    m_menu->addItem(shop);
    return shop;
}

engine::MenuItem* BWLevelGui::addItemButtonAbove(int tag, const std::string& icon, CountLabels& counts,
                                                 const engine::MenuItem* below) {
    engine::MenuItem* item = createItemButton(tag, icon, counts);
    item->setScale(below->scaleX());
    // Leaves a gap of a tenth of the lower button's height. Above a button 50 high centred at 30,
    // an item 60 high is centred at 30 + 30 + 30 = 90, so it starts at 60 while the lower one ends
    // at 55.
    item->setPosition(below->position().x, below->position().y + 0.6f * shownHeight(below) + 0.5f * shownHeight(item));
    m_menu->addItem(item);
    return item;
}

void BWLevelGui::addGoldPanel() {
    const engine::Size visible = BWAppSettings::visibleSize();
    const float s = m_level.fieldScale();
    m_goldPanel = engine::Sprite::create("gui/b_coin.png");
    // Anchored at its upper right corner, so the offsets taken from its position run left and down
    // from there, here and in the methods that build on the panel.
    m_goldPanel->setAnchorPoint({1, 1});
    m_goldPanel->setScale(s);
    m_goldPanel->setPosition(visible.width, visible.height - kGoldPanelTopGap * BWAppSettings::referenceHeight());
    addChild(m_goldPanel);
    followHeight(m_goldPanel, kTop);
    const Vec2 p = m_goldPanel->position();
    const float pw = shownWidth(m_goldPanel), ph = shownHeight(m_goldPanel);

    engine::Sprite* field = engine::Sprite::create("gui/d_coin.png");
    field->setScale(s);
    field->setPosition(p.x - 0.35f * pw, p.y - 0.36f * ph);
    addChild(field);
    followHeight(field, kTop);
    engine::Sprite* coin = engine::Sprite::create("gui/coin.png");
    coin->setScale(s);
    coin->setPosition(field->position().x + 0.32f * shownWidth(field), field->position().y);
    addChild(coin);
    followHeight(coin, kTop);
    m_goldLabel = engine::LabelBMFont::create("    ", BWAppSettings::m_fontPath, 0, engine::TextAlignment::Center);
    m_goldLabel->setColor(kWhite);
    // The label holds only blanks until updateMoney() fills it, so it is fitted by the font's
    // line.
    fitLineHeight(m_goldLabel, 0.5f * shownHeight(field));
    m_goldLabel->setPosition(field->position().x - 0.16f * shownWidth(field), field->position().y);
    addChild(m_goldLabel);
    followHeight(m_goldLabel, kTop);
}

void BWLevelGui::addWaveField() {
    const Vec2 p = m_goldPanel->position();
    const float pw = shownWidth(m_goldPanel), ph = shownHeight(m_goldPanel);
    engine::Sprite* waveField = engine::Sprite::create("gui/d_wave_level.png");
    const float waveScale = 0.9f * pw / waveField->contentSize().width;
    // Fitted to nine tenths of the gold panel's width and squeezed a little in height: a picture
    // 300 wide under a panel 200 wide gets 180 / 300 = 0.6 across and 0.54 up.
    waveField->setScale(waveScale, 0.9f * waveScale);
    waveField->setPosition(p.x - 0.5f * pw, p.y - 0.77f * ph);
    addChild(waveField);
    followHeight(waveField, kTop);
    m_waveLabel =
        engine::LabelBMFont::create("                   ", BWAppSettings::m_fontPath, 0, engine::TextAlignment::Center);
    m_waveLabel->setColor(kWhite);
    fitLineHeight(m_waveLabel, 0.7f * shownHeight(waveField));
    m_waveLabel->setPosition(waveField->position());
    addChild(m_waveLabel);
    followHeight(m_waveLabel, kTop);
}

void BWLevelGui::addNextWaveAndSpeedButtons() {
    const engine::Size visible = BWAppSettings::visibleSize();
    const float s = m_level.fieldScale();
    m_nextWaveButton = engine::MenuItemImage::create("gui/start_1.png", "gui/start_2.png", "",
                                                     [this](engine::MenuItem* sender) { btnOnPress(sender); });
    m_nextWaveButton->setTag(TagNextWave);
    m_nextWaveButton->setScale(s);
    m_nextWaveButton->setPosition(visible.width - 0.6f * shownWidth(m_nextWaveButton), kMidHeight * visible.height);
    m_menu->addItem(m_nextWaveButton);
    followHeight(m_nextWaveButton, kMidHeight);

    m_speedUpButton = createIconButton(TagSpeedUp, "gui/fast_time.png", "gui/g_time.png", "gui/g_time.png");
    m_normalSpeedButton =
        createIconButton(TagNormalSpeed, "gui/fast_time.png", "gui/g_time_press.png", "gui/g_time_press.png");
    // Both stand on the same spot and start hidden. hideNextWaveButton() and setSpeed() show one
    // and hide the other, so they must keep the same place and size.
    for (engine::MenuItem* speed : {m_speedUpButton, m_normalSpeedButton}) {
        speed->setScale(s);
        speed->setPosition(visible.width - 0.6f * shownWidth(speed),
                           m_goldPanel->position().y - shownHeight(m_goldPanel) - 0.6f * shownHeight(speed));
        speed->setVisible(false);
        m_menu->addItem(speed);
        followHeight(speed, kTop);
    }
}

void BWLevelGui::addRepairButtonAndHealthBar() {
    const engine::Size visible = BWAppSettings::visibleSize();
    const float s = m_level.fieldScale();
    m_repairButton = createItemButton(TagRepair, "gui/heart.png", m_repairCountLabels);
    m_repairButton->setScale(s);
    m_repairButton->setPosition(0.6f * shownWidth(m_repairButton), visible.height - 0.6f * shownHeight(m_repairButton));
    m_menu->addItem(m_repairButton);
    followHeight(m_repairButton, kTop);

    m_healthTrack = engine::Sprite::create("gui/hp_back.png");
    m_healthTrack->setAnchorPoint({0, 1});
    m_healthTrack->setScale(s);
    // The button's right edge is at 0.5 of its width from its centre, so at 0.47 the track begins
    // slightly inside it and no gap shows.
    m_healthTrack->setPosition(m_repairButton->position().x + 0.47f * shownWidth(m_repairButton),
                               m_goldPanel->position().y);
    addChild(m_healthTrack);
    followHeight(m_healthTrack, kTop);
    m_healthFill = engine::Sprite::create("gui/hp.png");
    // Anchored at the left, so that when updateBaseHp() narrows the picture the bar loses its
    // right end and its left end stays put.
    m_healthFill->setAnchorPoint({0, 0.5f});
    m_healthFill->setScale(s);
    m_healthFill->setPosition(m_healthTrack->position().x,
                              m_healthTrack->position().y - 0.5f * shownHeight(m_healthTrack));
    addChild(m_healthFill);
    followHeight(m_healthFill, kTop);
}

void BWLevelGui::addStarMarkers() {
    const float s = m_level.fieldScale();
    const Vec2 t = m_healthTrack->position();
    const float starHeight = engine::TextureCache::instance().addImage("gui/star.png")->contentSize().height;
    // Where the bar crosses the two- and three-star thresholds of the rating.
    const struct {
        int stars;
        float share;
        // Address of the member that receives the finished marker.
        engine::Node** marker;
    } markers[] = {{2, 0.54f, &m_twoStarMarker}, {3, 0.82f, &m_threeStarMarker}};
    for (const auto& m : markers) {
        engine::Node* marker = engine::Node::create();
        for (int i = 0; i < m.stars; ++i) {
            engine::Sprite* star = engine::Sprite::create("gui/star.png");
            // Centres the group on the marker's origin: two stars stand at -0.5 and 0.5 star
            // widths, three at -1, 0 and 1.
            const float offset = static_cast<float>(i) - static_cast<float>(m.stars - 1) / 2.0f;
            star->setPosition(offset * star->contentSize().width, 0);
            marker->addChild(star);
        }
        marker->setScale(s);
        // On a track 200 wide the two-star marker stands 0.54 * 200 = 108 from its left end.
        // Vertically the star tops touch the track's lower edge.
        marker->setPosition(t.x + m.share * shownWidth(m_healthTrack),
                            t.y - shownHeight(m_healthTrack) - 0.5f * starHeight * s);
        addChild(marker);
        followHeight(marker, kTop);
        *m.marker = marker;
    }
}

// The label belongs to the HUD as its child; the caller gets it only to set its text. It follows
// resizes like the elements built in initGui().
engine::LabelBMFont* BWLevelGui::addTimer() {
    const engine::Size visible = BWAppSettings::visibleSize();
    engine::LabelBMFont* timer = engine::LabelBMFont::create("00:00", BWAppSettings::m_fontGlowBigPath);
    timer->setScale(m_level.fieldScale());
    timer->setPosition(0.5f * visible.width, kTimerHeight * visible.height);
    addChild(timer);
    followHeight(timer, kTimerHeight);
    return timer;
}

void BWLevelGui::followHeight(engine::Node* node, float share) {
    // Held weakly, because a node may be removed before the HUD goes. The elements at the bottom
    // are not registered, so they keep their distance from the lower edge.
    m_heightAnchors.push_back({engine::WeakPtr<engine::Node>(node), share});
}

void BWLevelGui::visibleSizeChanged() {
    const float height = BWAppSettings::visibleSize().height;
    // Negative when the window becomes lower. It has to be taken before m_laidOutHeight is
    // overwritten.
    const float rise = height - m_laidOutHeight;
    m_laidOutHeight = height;
    for (const HeightAnchor& anchor : m_heightAnchors) {
        if (engine::Node* node = anchor.node.get()) {
            // Shifts from the current place instead of laying out anew. When the height goes from
            // 600 to 700, an element with share 0.5 moves from 300 to 350, while one with share 1
            // rises the full 100 and keeps its gap to the top. The x position does not change.
            node->setPosition(node->position().x, node->position().y + anchor.share * rise);
        }
    }
    if (BWWindow* window = m_currentWindow.get()) {
        placeWindow(window);
    }
}
