/*
 * Builds a scene whose parts do not depend on one another: init() runs the base set-up, then five
 * steps that each create their nodes and add them to the layer. Positions are fractions of the
 * visible size, so the layout follows the window. Child order fixes the layering, from the
 * backdrop at -10 through ships, panel, panel contents and buttons to the effects at 5 and 6.
 * After that, repeating actions and input callbacks drive everything, and the press count is the
 * only state the class adds.
 */
#include "EngineDemo.h"

#include "engine/Actions.h"
#include "engine/ControlButton.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "engine/ParticleSystem.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

using namespace engine;

Scene* EngineDemo::scene() {
    Scene* scene = Scene::create();
    auto* layer = new EngineDemo();
    // Until autorelease() the layer belongs to this function, so a failed init() must delete it
    // here. Callers get null in that case.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    scene->addChild(layer);
    return scene;
}

bool EngineDemo::init() {
    if (!Layer::init()) {
        return false;
    }
    addBackdrop();
    addShips();
    addPanel();
    addButtonAndMenu();
    addEffects();
    return true;
}

void EngineDemo::addBackdrop() {
    Size visible = Director::instance().visibleSize();
    Sprite* sea = Sprite::create("background_up.png");
    Size picture = sea->contentSize();
    sea->setPosition(visible.width / 2, visible.height / 2);
    // The larger ratio makes the picture cover the whole view and lets the excess run off the
    // edges. For a 1280x720 view and a 1000x500 picture the ratios are 1.28 and 1.44; 1.44 gives
    // 1440x720, while 1.28 would leave the height at 640.
    sea->setScale(std::max(visible.width / picture.width, visible.height / picture.height));
    addChild(sea, -10);
}

void EngineDemo::addShips() {
    Size visible = Director::instance().visibleSize();
    for (int i = 0; i < 4; ++i) {
        // The loop picks ship_1, ship_4, ship_7 and ship_10.
        std::string path = "enemies/ship_" + std::to_string(1 + i * 3) + ".png";
        Texture2D* texture = TextureCache::instance().addImage(path);
        Size sheet = texture->contentSize();
        // Hull sheets hold three frames stacked; the top one is the normal look.
        Sprite* ship = Sprite::createWithTexture(texture, {0, 0, sheet.width, sheet.height / 3});
        // The lanes lie at 0.35, 0.48, 0.61 and 0.74 of the height, so each ship keeps its own.
        float y = visible.height * (0.35f + 0.13f * static_cast<float>(i));
        ship->setPosition(visible.width + ship->contentSize().width, y);
        ship->setScale(0.7f);
        float crossing = 9.0f + 2.0f * static_cast<float>(i);
        // The delay is part of the repeated sequence, so it comes before every crossing: ship 0
        // takes 9 seconds a round, ship 3 takes 2.4 + 15 = 17.4. The last step must put the ship
        // back on the right, because otherwise the next MoveTo would start at its own target and
        // the ship would stay out of sight. The view size is captured by value since the local is
        // gone when the action runs.
        ship->runAction(RepeatForever::create(Sequence::create(
            {DelayTime::create(0.8f * static_cast<float>(i)), MoveTo::create(crossing, {-ship->contentSize().width, y}),
             CallFuncN::create(
                 [visible](Node* n) { n->setPosition(visible.width + n->contentSize().width, n->position().y); })})));
        addChild(ship, 1);
    }
}

void EngineDemo::addPanel() {
    Size visible = Director::instance().visibleSize();
    Scale9Sprite* panel = Scale9Sprite::create("gui/win_content_bg.png", {0, 0, 340, 148});
    panel->setPreferredSize({visible.width * 0.42f, visible.height * 0.32f});
    panel->setPosition(visible.width * 0.25f, visible.height * 0.78f);
    addChild(panel, 2);

    Sprite* turret = Sprite::create("turrets/laser_3.png");
    Size sheet = turret->contentSize();
    // The sheet holds three pictures side by side; this shows the leftmost.
    turret->setTextureRect({0, 0, sheet.width / 3, sheet.height});
    // The turret turns about its anchor, so a point low in the picture makes it swing around its
    // base, not its middle.
    turret->setAnchorPoint({0.5f, 0.2f});
    turret->setPosition(visible.width * 0.12f, visible.height * 0.74f);
    // Both angles are absolute: the first swing starts from the rest position, and later rounds go
    // between -30 and 60 degrees, 2.4 seconds for a full round.
    turret->runAction(RepeatForever::create(Sequence::create(
        {EaseInOut::create(RotateTo::create(1.2f, 60), 2), EaseInOut::create(RotateTo::create(1.2f, -30), 2)})));
    addChild(turret, 3);

    LabelBMFont* title = LabelBMFont::create("Brinewall", "fonts/venus50_glow.fnt");
    title->setColor({120, 230, 255});
    title->setPosition(visible.width * 0.3f, visible.height * 0.87f);
    addChild(title, 3);
    LabelBMFont* text = LabelBMFont::create("Engine demo\nsprites, panels, text,\nbuttons and particles",
                                            "fonts/venus25.fnt", 0, TextAlignment::Left);
    // Anchoring the top left corner makes the lines run right and down from the given point,
    // whatever size the text has.
    text->setAnchorPoint({0, 1});
    text->setPosition(visible.width * 0.2f, visible.height * 0.81f);
    addChild(text, 3);
}

void EngineDemo::addButtonAndMenu() {
    Size visible = Director::instance().visibleSize();
    ControlButton* button = ControlButton::create(Scale9Sprite::create("gui/g_area.png"));
    button->setBackgroundForState(Scale9Sprite::create("gui/g_area_press.png"), ControlState::Highlighted);
    button->setPreferredSize({visible.width * 0.16f, visible.height * 0.1f});
    button->setPosition(visible.width * 0.85f, visible.height * 0.12f);
    button->addTargetWithActionForControlEvents(
        [this](Node* sender, ControlEvent) {
            ++m_presses;
            // White is the neutral tint, so ending on it gives the button its own colours back.
            sender->runAction(
                Sequence::create({TintTo::create(0.1f, {120, 255, 160}), TintTo::create(0.3f, {255, 255, 255})}));
        },
        kControlEventTouchUpInside);
    addChild(button, 4);
    LabelBMFont* caption = LabelBMFont::create("Press", "fonts/venus25_glow.fnt");
    // Child positions are measured inside the button, so its preferred size has to be set before
    // this centre is worked out.
    caption->setPosition(button->contentSize().width / 2, button->contentSize().height / 2);
    button->addChild(caption, 1);
    // A second handler for the same event. It shows the count the first one raises, so the
    // counting handler has to stay ahead of it. The caption pointer is usable here because the
    // caption is a child of the button.
    button->addTargetWithActionForControlEvents(
        [this, caption](Node*, ControlEvent) { caption->setString("Pressed " + std::to_string(m_presses)); },
        kControlEventTouchUpInside);

    Menu* menu =
        Menu::create({MenuItemImage::create("gui/pause.png", "", "",
                                            [](MenuItem* item) { item->runAction(RotateBy::create(0.4f, 360)); }),
                      MenuItemImage::create("gui/fast_time.png", "", "", [](MenuItem* item) {
                          // Ending on an absolute scale of 1 brings the item back to its normal
                          // size however often it is pressed.
                          item->runAction(Sequence::create({ScaleTo::create(0.1f, 1.3f), ScaleTo::create(0.2f, 1)}));
                      })});
    menu->alignItemsHorizontally(visible.width * 0.02f);
    menu->setPosition(visible.width * 0.85f, visible.height * 0.9f);
    addChild(menu, 4);
}

void EngineDemo::addEffects() {
    Size visible = Director::instance().visibleSize();
    Sprite* glow = Sprite::create("particleTexture.png");
    glow->setBlendMode(BlendMode::Additive);
    glow->setColor({80, 200, 255});
    glow->setScale(3);
    glow->setPosition(visible.width * 0.5f, visible.height * 0.2f);
    // The glow never fades out fully: its opacity moves between 90 and 255, one second each way.
    glow->runAction(RepeatForever::create(Sequence::create({FadeTo::create(1, 90), FadeTo::create(1, 255)})));
    addChild(glow, 5);

    // A bubble column rising from the sea floor.
    ParticleSystemQuad* bubbles = ParticleSystemQuad::create(200);
    bubbles->setTexture(TextureCache::instance().addImage("particleTexture.png"));
    bubbles->setPosition(visible.width * 0.5f, 0);
    // Bubbles start anywhere from 20% to 80% of the width, along the bottom edge.
    bubbles->setPositionVariance({visible.width * 0.3f, 0});
    bubbles->setAngle(90);
    bubbles->setAngleVariance(8);
    bubbles->setSpeed(90);
    bubbles->setSpeedVariance(30);
    bubbles->setLife(4);
    bubbles->setLifeVariance(1);
    bubbles->setStartSize(10);
    bubbles->setStartSizeVariance(6);
    bubbles->setEndSize(16);
    bubbles->setStartColor({0.7f, 0.9f, 1, 0.6f});
    // The same colour with zero alpha lets a bubble fade away instead of vanishing at the end of
    // its life.
    bubbles->setEndColor({0.7f, 0.9f, 1, 0});
    // At 30 a second and a life of at most 5 seconds, about 150 bubbles are alive at once, which
    // stays under the limit of 200. Raising the rate or the life means checking that limit again.
    bubbles->setEmissionRate(30);
    addChild(bubbles, 6);
}
