/*
 * Builds the battle scene and refits it when the visible size changes. setUp runs the steps in a
 * fixed order: level data first, then the physics world, sea, layers, base, HUD and walls, then
 * the enemies, and last the turrets, borders and touch input. The order matters because later
 * steps use what earlier ones leave in members, such as the world that the projectiles manager and
 * the sensor bodies need. visibleSizeChanged repeats only the parts that depend on the screen's
 * shape, through the same helpers. Pictures that touch the left or bottom edge are continued past
 * it with mirrored copies, so that a shake uncovers more picture.
 */
#include "battle/BWLevel.h"

#include "Services.h"
#include "battle/BWBase.h"
#include "battle/BWFreeModeManager.h"
#include "battle/BWLevel.conversions.h"
#include "battle/BWWaveManager.h"
#include "battle/LevelContactListener.h"
#include "core/BWAppSettings.h"
#include "core/BWCollisionRules.h"
#include "core/BWRandom.h"
#include "core/BWSensorBody.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "gui/BWLevelGui.h"
#include "levels/BWLevelsHelper.h"
#include "progress/BWPlayerInfo.h"
#include "projectiles/BWProjectilesManager.h"
#include "turrets/BWTurret.h"
#include "turrets/BWTurretSlot.h"

#include <box2d/box2d.h>

#include <algorithm>

using bw_level::eventName;

namespace {

// Passed as a half extent, so a wall measures 100 points across.
constexpr float kWallThickness = 50;  // points

// A wall or the base: a static sensor box nobody owns.
b2Body* makeStaticSensor(b2World* world, engine::Vec2 centre, engine::Vec2 halfExtents, bw_collision::Bits category,
                         bw_collision::Bits mask) {
    return BWSensorBody{.centre = centre, .halfSize = halfExtents, .category = category, .mask = mask}.createIn(*world);
}

// Where a shaken field would show the empty screen behind it.
enum class Edge { Left, Bottom, BottomLeft };

// Continues a picture past one of its edges with its own mirror image, `reach`
// points deep on screen; `shownScale` is the picture's scale on screen.
void continuePastEdge(engine::Sprite* picture, Edge edge, float reach, float shownScale) {
    // The scale is a divisor below, so zero must not get past this point.
    if (!picture || shownScale <= 0) {
        return;
    }
    const engine::Size size = picture->contentSize();
    // Converts screen points to the picture's own: a reach of 30 at scale 0.5 needs a slice 60
    // deep. The clamp keeps the slice inside the texture, so a small picture gives a strip
    // shallower than `reach`.
    const float across = std::min(reach / shownScale, size.width);
    const float down = std::min(reach / shownScale, size.height);
    engine::Rect slice;
    engine::Vec2 anchor;
    // Each anchor is the corner of the mirror that touches the picture's bottom left corner, where
    // the mirror is placed. With {1, 0} it lies to the left, with {0, 1} below, and with {1, 1}
    // diagonally below and to the left.
    switch (edge) {
        case Edge::Left:
            slice = {0, 0, across, size.height};
            anchor = {1, 0};
            break;
        case Edge::Bottom:
            slice = {0, size.height - down, size.width, down};  // texture rows run from the top
            anchor = {0, 1};
            break;
        case Edge::BottomLeft:
            slice = {0, size.height - down, across, down};
            anchor = {1, 1};
            break;
    }
    engine::Sprite* mirror = engine::Sprite::createWithTexture(picture->texture(), slice);
    // Flipped across the edge it continues, and both ways at the corner, so the pixels on either
    // side of the seam match.
    mirror->setFlipX(edge != Edge::Bottom);
    mirror->setFlipY(edge != Edge::Left);
    mirror->setAnchorPoint(anchor);
    mirror->setPosition(0, 0);
    // As a child, the mirror takes on the picture's scale and position, which is why the slice was
    // measured in unscaled points.
    picture->addChild(mirror);
}

}  // namespace

// ---- setting up the field ----------------------------------------------------------

bool BWLevel::initField() {
    // A smaller setup than setUp: an enemy layer and empty lists, with no physics world, base, HUD
    // or enemy manager.
    if (!BWScene::init()) {
        return false;
    }
    m_instance = this;
    m_maxEnemyY = 0.9f * BWAppSettings::visibleSize().height;
    m_enemyLayer = engine::Node::create();
    addChild(m_enemyLayer);
    m_enemies = engine::RefArray<BWEnemy>::create();
    m_enemies->retain();
    m_endedEnemies = engine::RefArray<BWEnemy>::create();
    m_endedEnemies->retain();
    m_turrets = engine::RefArray<BWTurret>::create();
    m_turrets->retain();
    m_pendingSensors = engine::RefArray<BWTurret>::create();
    m_pendingSensors->retain();
    return true;
}

// Returns false if the scene cannot be initialised or startEnemies gets no free-mode manager. In
// both cases the field is not opened and no start event is logged.
bool BWLevel::setUp(int pack, int level, bool freeMode) {
    m_pack = pack;
    m_levelIndex = level;
    m_isFreeMode = freeMode;
    // The zero point for framesPlayed: starting at frame 1200, frame 1500 counts as 300 played.
    m_firstFrame = engine::Director::instance().frameCount();
    if (!BWScene::init()) {
        return false;
    }
    m_instance = this;
    loadLevelInfo(pack, level, freeMode);
    // Must come before addLayers, which hands the world to the projectiles manager, and before
    // addBase and createB2Walls, which create bodies in it.
    initB2World();
    addSea();
    engine::Node* slotLayer = addLayers();
    addBase();
    addHud(slotLayer);
    createB2Walls();
    schedule("battle loop", [this](float dt) { battleLoop(dt); });
    seedRandomFromClock();
    if (!startEnemies(freeMode)) {
        return false;
    }
    openTheField(freeMode);
    // A free game is logged as pack 2, level 9, whatever arguments were passed in.
    services::log_event(eventName("started", freeMode ? 2 : pack, freeMode ? 9 : level));
    return true;
}

void BWLevel::loadLevelInfo(int pack, int level, bool freeMode) {
    if (!freeMode) {
        BWPlayerInfo::instance()->packIndex(pack);
    }
    m_maxEnemyY = 0.9f * BWAppSettings::visibleSize().height;
    BWLevelsHelper* catalogue = BWLevelsHelper::instance();
    m_info = freeMode ? catalogue->getFreeModeInfo() : catalogue->getLevelInfo(pack, level);
    // Money and free slots must be set before addHud, which shows both.
    BWPlayerInfo::instance()->setMoney(m_info->m_money);
    m_slotPrice = m_info->m_slotPrice;
    m_freeSlots = m_info->m_freeSlots;
    m_killed = 0;
}

engine::Sprite* BWLevel::makeSea() const {
    engine::Sprite* sea = engine::Sprite::create("background_up.png");
    const engine::Size visible = BWAppSettings::visibleSize();
    engine::Size picture = sea->contentSize();
    // The larger ratio makes the picture cover the whole screen. An 800x600 picture on a 1000x600
    // screen gets max(1.25, 1) = 1.25 and runs 75 points over at the top and at the bottom.
    const float seaScale = std::max(visible.width / picture.width, visible.height / picture.height);
    sea->setScale(seaScale);
    sea->setPosition(visible.width / 2, visible.height / 2);
    for (Edge edge : {Edge::Left, Edge::Bottom, Edge::BottomLeft}) {
        continuePastEdge(sea, edge, getMaxShakeOffset(), seaScale);
    }
    return sea;
}

void BWLevel::addSea() {
    m_bgLayer = engine::Node::create();
    // Remembered so that visibleSizeChanged can tell the animated background which height it was
    // laid out for.
    m_laidOutHeight = BWAppSettings::visibleSize().height;
    m_sea = makeSea();
    m_bgLayer->addChild(m_sea);
    m_animatedBg.addSunRays(m_bgLayer);
    addChild(m_bgLayer);
}

// The base's pictures and turret offsets keep the layout addBase gave them; only its sensor body
// is made again. The null checks let this run on a field that has only some of its parts.
void BWLevel::visibleSizeChanged() {
    const engine::Size visible = BWAppSettings::visibleSize();
    // Read before m_laidOutHeight is overwritten, because followHeight needs both heights.
    const float oldHeight = m_laidOutHeight;
    m_laidOutHeight = visible.height;
    m_maxEnemyY = 0.9f * visible.height;
    if (m_sea && m_bgLayer) {
        // Behind everything else the layer holds, as the first sea was.
        constexpr int kBehindTheLife = -1;
        // The mirrored strips were cut for the old scale, so the picture is replaced together with
        // them instead of being rescaled.
        m_bgLayer->removeChild(m_sea);
        m_sea = makeSea();
        m_bgLayer->addChild(m_sea, kBehindTheLife);
    }
    m_animatedBg.followHeight(oldHeight, visible.height);
    placeBorders();
    if (m_world) {
        createB2Walls();
    }
    if (m_world && m_base) {
        placeBaseBody();
    }
    if (m_gui) {
        m_gui->visibleSizeChanged();
    }
}

// The order of the addChild calls sets the stacking: enemies at the back, then projectiles,
// turrets, slots and the base. The slot layer is returned because no member keeps it and addHud
// needs it.
engine::Node* BWLevel::addLayers() {
    m_enemyLayer = engine::Node::create();
    addChild(m_enemyLayer);
    engine::Node* projectileLayer = engine::Node::create();
    addChild(projectileLayer);
    m_projectilesManager = BWProjectilesManager::create(*this);
    m_projectilesManager->retain();
    m_projectilesManager->setup(projectileLayer, m_world);
    m_turretLayer = engine::Node::create();
    addChild(m_turretLayer);
    m_pendingSensors = engine::RefArray<BWTurret>::create();
    m_pendingSensors->retain();
    engine::Node* slotLayer = engine::Node::create();
    addChild(slotLayer);
    m_baseLayer = engine::Node::create();
    addChild(m_baseLayer);
    return slotLayer;
}

void BWLevel::addHud(engine::Node* slotLayer) {
    m_gui = BWLevelGui::create(*this, slotLayer);
    addChild(m_gui);
    m_gui->updateMoney(BWPlayerInfo::instance()->moneyTotal());
    m_gui->updateFreeSlots(m_freeSlots);
    m_gui->updateSlots(0);
}

// The lists exist before either manager is created. Only one manager is made: the free-mode one
// joins the scene as a child, while the wave manager is a plain object started with the level's
// waves.
bool BWLevel::startEnemies(bool freeMode) {
    m_enemies = engine::RefArray<BWEnemy>::create();
    m_enemies->retain();
    m_endedEnemies = engine::RefArray<BWEnemy>::create();
    m_endedEnemies->retain();
    if (freeMode) {
        m_freeModeManager = BWFreeModeManager::create(*this);
        if (!m_freeModeManager) {
            return false;
        }
        addChild(m_freeModeManager);
    } else {
        m_waveManager = new BWWaveManager(*this);
        m_waveManager->start(m_info->m_waves);
    }
    return true;
}

void BWLevel::openTheField(bool freeMode) {
    for (const BWLevelInfo::PredefinedTurret& turret : m_info->m_predefinedTurrets) {
        addTurretToSlot(turret.type, turret.slot, turret.level);
    }
    m_gui->showNextWaveButton();
    addBorders();
    if (!freeMode) {
        openTeachingOnStart();
    }
    // Touch is enabled only after the predefined turrets are placed and any teaching has been
    // opened.
    setTouchEnabled(true);
    m_animatedBg.addBubles(m_bgLayer, false);
    m_animatedBg.addBubles(m_bgLayer, true);
    m_animatedBg.addFish(m_bgLayer);
    m_animatedBg.instantAddFishSwarms(5, m_bgLayer);
}

// ---- the field -------------------------------------------------------------------------

void BWLevel::initB2World() {
    // With zero gravity, nothing pulls the bodies down the field.
    m_world = new b2World(b2Vec2(0, 0));
    m_contactListener = new LevelContactListener(*this);
    // Box2D keeps only the pointer and does not own the listener, so it must stay alive as long as
    // the world may call it.
    m_world->SetContactListener(m_contactListener);
    // An enemy standing still must keep reporting when sensors move onto or
    // away from it, and contacts are only updated for awake bodies.
    m_world->SetAllowSleeping(false);
}

void BWLevel::createB2Walls() {
    // Iterates by reference so that the array entry itself is cleared. Box2D forbids destroying or
    // creating bodies during a step, so this must not be called from a contact callback.
    for (b2Body*& wall : m_walls) {
        if (wall) {
            m_world->DestroyBody(wall);  // laid out for the shape before
            wall = nullptr;
        }
    }
    const engine::Size v = BWAppSettings::visibleSize();
    const float t = kWallThickness;
    // The walls stand well outside the view. On a 1000x600 screen the left and right ones are
    // centred at x = -500 and 1500, the top and bottom ones at y = 780 and -180.
    m_walls[0] = makeStaticSensor(m_world, {-0.5f * v.width, 0.5f * v.height}, {t, 0.5f * v.height},
                                  bw_collision::kWall, bw_collision::kWallMask);
    m_walls[1] = makeStaticSensor(m_world, {0.5f * v.width, 1.3f * v.height}, {0.5f * v.width, t}, bw_collision::kWall,
                                  bw_collision::kWallMask);
    m_walls[2] = makeStaticSensor(m_world, {1.5f * v.width, 0.5f * v.height}, {t, 0.5f * v.height}, bw_collision::kWall,
                                  bw_collision::kWallMask);
    m_walls[3] = makeStaticSensor(m_world, {0.5f * v.width, -0.3f * v.height}, {0.5f * v.width, t}, bw_collision::kWall,
                                  bw_collision::kWallMask);
}

// Stacks the base from the bottom up: an optional strip, the lower part, then the upper part. It
// also derives the turret and enemy limits from that layout, and needs m_baseLayer and m_world to
// exist.
void BWLevel::addBase() {
    const engine::Size v = BWAppSettings::visibleSize();
    m_base = new BWBase(*this);
    engine::Texture2D* ship = engine::TextureCache::instance().addImage("enemies/ship_1.png");
    // Scales ship_1 to 8% of the screen width: a 200-point ship on a 1000-point screen gets 0.4
    // and shows 80 points wide.
    m_scale = static_cast<float>(static_cast<double>(v.width) / ship->contentSize().width * 0.08);

    // Wraps a picture in a node of the same size, so the part can be measured and scaled as one.
    // The sprite is handed back separately because continuePastEdge works on the picture, not the
    // node.
    auto makePart = [](const std::string& path, void (*decorate)(engine::Node*, engine::Sprite*),
                       engine::Sprite** sprite) {
        engine::Node* part = engine::Node::create();
        engine::Sprite* picture = engine::Sprite::create(path);
        picture->setAnchorPoint({0, 0});
        part->addChild(picture);
        decorate(part, picture);
        part->setContentSize(picture->contentSize());
        part->setAnchorPoint({0, 0});
        *sprite = picture;
        return part;
    };
    const float reach = getMaxShakeOffset();
    engine::Sprite* lowerSprite = nullptr;
    engine::Node* lower = makePart("base/base_part_2_1.png", &BWBase::addBasePart2_1Anims, &lowerSprite);
    const float partScale = v.width / lower->contentSize().width * 0.8625f;
    lower->setScale(partScale);
    engine::Node* upper = makePart("base/base_part_1.png", &BWBase::addBasePart1Anims, &m_base->m_topPart);
    upper->setScale(partScale);
    const float lowerHeight = lower->contentSize().height * partScale;
    const float upperHeight = upper->contentSize().height * partScale;

    float lowerY = 0;
    std::vector<engine::Sprite*> strip;
    // The strip goes underneath only if both parts fit the height. Otherwise the lower part stands
    // on the screen's bottom edge and the top of the upper part runs out of view.
    if (lowerHeight + upperHeight <= v.height) {
        engine::Sprite* first = engine::Sprite::create("base/base_part_3_1.png");
        first->setScale(partScale);
        first->setAnchorPoint({0, 0});
        first->setPosition(0, 0);
        strip.push_back(first);
        float firstWidth = first->contentSize().width * partScale;
        float tileWidth = engine::TextureCache::instance().addImage("base/base_part_3_2.png")->contentSize().width;
        // Adding one before truncating covers the remainder. With 700 points left and 200-point
        // tiles, 4.5 becomes 4 tiles, or 800 points; an exact fit gets one spare tile.
        int tiles = static_cast<int>((v.width - firstWidth) / (tileWidth * partScale) + 1.0f);
        float x = firstWidth;
        for (int i = 0; i < tiles; ++i) {
            engine::Sprite* tile = engine::Sprite::create("base/base_part_3_2.png");
            tile->setScale(partScale);
            tile->setAnchorPoint({0, 0});
            tile->setPosition(x, 0);
            x += tile->contentSize().width * partScale;
            strip.push_back(tile);
        }
        lowerY = first->contentSize().height * partScale;
        // Only the first piece touches the left edge, so it alone gets the left and corner
        // mirrors, while the whole strip is continued downwards.
        continuePastEdge(first, Edge::Left, reach, partScale);
        continuePastEdge(first, Edge::BottomLeft, reach, partScale);
        for (engine::Sprite* piece : strip) {
            continuePastEdge(piece, Edge::Bottom, reach, partScale);
        }
    } else {
        // Without a strip, the lower part is what meets the bottom edge.
        continuePastEdge(lowerSprite, Edge::Bottom, reach, partScale);
        continuePastEdge(lowerSprite, Edge::BottomLeft, reach, partScale);
    }
    continuePastEdge(lowerSprite, Edge::Left, reach, partScale);
    continuePastEdge(m_base->m_topPart, Edge::Left, reach, partScale);
    lower->setPosition(0, lowerY);
    upper->setPosition(0, lowerY + lowerHeight);
    m_baseLayer->addChild(upper);
    m_baseLayer->addChild(lower);
    for (engine::Sprite* piece : strip) {
        m_baseLayer->addChild(piece);
    }

    const float lowerWidth = lower->contentSize().width * partScale;
    // Shared through BWBase's static members. A lower part 862.5 points wide puts the first offset
    // at about 289 and the spacing at about 112. Turrets stand at the top of the lower part.
    BWBase::m_firstTurretOffset = 0.335f * lowerWidth;
    BWBase::m_betweenTurretOffset = 0.13f * lowerWidth;
    BWBase::m_turretY = lowerY + lowerHeight;
    m_turrets = engine::RefArray<BWTurret>::create();
    m_turrets->retain();
    // Enemies stop two slot heights above the turret line. The slot height depends on m_scale, so
    // that must be set first.
    m_minEnemyY = BWBase::m_turretY + 2 * BWTurretSlot::height(m_scale);

    // Kept in a member so that placeBaseBody can rebuild the body later without the pictures.
    m_baseHalfWidth = upper->contentSize().width * upper->scaleX() * 0.5f;
    placeBaseBody();
}

void BWLevel::placeBaseBody() {
    if (m_base->m_body) {
        m_world->DestroyBody(m_base->m_body);  // as tall as the shape before
    }
    const float height = BWAppSettings::visibleSize().height;
    // Centred on the screen's left edge, so the box reaches m_baseHalfWidth into the field: an
    // 800-point upper part gives x from -400 to 400. It spans the full visible height.
    m_base->m_body = makeStaticSensor(m_world, {0, 0.5f * height}, {m_baseHalfWidth, 0.5f * height},
                                      bw_collision::kBase, bw_collision::kBaseMask);
}

void BWLevel::addBorders() {
    for (engine::Sprite*& area : m_borders) {
        area = engine::Sprite::create("rect.png");
        area->setColor({0, 0, 0});
        addChild(area);
    }
    placeBorders();
}

void BWLevel::placeBorders() {
    const engine::Size v = BWAppSettings::visibleSize();
    const float m = getMaxShakeOffset();
    struct Border {
        engine::Vec2 anchor, scale, position;
    };
    engine::Size rect = engine::TextureCache::instance().addImage("rect.png")->contentSize();
    // A shake only ever moves the field right and up: what it uncovers on the
    // left and at the bottom is the field's own pictures continued past the
    // edge (continuePastEdge), never a black strip. Above and to the right,
    // black hides what has not come into view yet.
    const Border borders[] = {
        {{0.5f, 0}, {(v.width + 2 * m) / rect.width, m / rect.height}, {0.5f * v.width, v.height}},
        {{0, 0.5f}, {m / rect.width, v.height / rect.height}, {v.width, 0.5f * v.height}},
    };
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* area = m_borders[i];
        // visibleSizeChanged also calls this, possibly before addBorders has created the sprites.
        if (!area) {
            continue;
        }
        area->setAnchorPoint(borders[i].anchor);
        area->setScale(borders[i].scale.x, borders[i].scale.y);
        area->setPosition(borders[i].position);
    }
}
