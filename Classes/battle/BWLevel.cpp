#include "BWLevel.h"

#include "BWAppSettings.h"
#include "BWBase.h"
#include "BWBattleHash.h"
#include "BWCollisionRules.h"
#include "BWFreeModeManager.h"
#include "BWLevelGui.h"
#include "BWLevelsHelper.h"
#include "BWNewTurretsWindow.h"
#include "BWPlayerInfo.h"
#include "BWProjectilesManager.h"
#include "BWRandom.h"
#include "BWSoundManager.h"
#include "BWTurret.h"
#include "BWTurretBattery.h"
#include "BWTurretSlot.h"
#include "BWTurretsDB.h"
#include "BWTutorialWindow1.h"
#include "BWTutorialWindow4.h"
#include "BWTutorialWindow5.h"
#include "BWWaveManager.h"
#include "BWWindow.h"
#include "BWWindowParts.h"
#include "LevelContactListener.h"
#include "Services.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

BWLevel* BWLevel::m_instance = nullptr;
BWLevel::FrameTimes* BWLevel::s_frameTimes = nullptr;
float BWLevel::_m2p = 32;
float BWLevel::_p2m = 1.0f / 32;

namespace {

constexpr float kWallThickness = 50;  // points

std::string eventName(const char* what, int pack, int level) {
    char name[64];
    std::snprintf(name, sizeof name, "level_%d_%d_%s", pack, level, what);
    return name;
}

b2Vec2 toMetres(engine::Vec2 points) {
    return {points.x * BWLevel::_p2m, points.y * BWLevel::_p2m};
}

// A static sensor box, for walls and the base.
b2Body* makeStaticSensor(b2World* world, engine::Vec2 centre, engine::Vec2 halfExtents, bw_collision::Bits category,
                         bw_collision::Bits mask) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toMetres(centre);
    b2Body* body = world->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(halfExtents.x * BWLevel::_p2m, halfExtents.y * BWLevel::_p2m);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.isSensor = true;
    fixture.filter.categoryBits = category;
    fixture.filter.maskBits = mask;
    body->CreateFixture(&fixture);
    return body;
}

// Where a shaken field would show the empty screen behind it.
enum class Edge { Left, Bottom, BottomLeft };

// Continues a picture past one of its edges with its own mirror image, `reach`
// points deep on screen; `shownScale` is the picture's scale on screen.
void continuePastEdge(engine::Sprite* picture, Edge edge, float reach, float shownScale) {
    if (!picture || shownScale <= 0) {
        return;
    }
    const engine::Size size = picture->contentSize();
    const float across = std::min(reach / shownScale, size.width);
    const float down = std::min(reach / shownScale, size.height);
    engine::Rect slice;
    engine::Vec2 anchor;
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
    mirror->setFlipX(edge != Edge::Bottom);
    mirror->setFlipY(edge != Edge::Left);
    mirror->setAnchorPoint(anchor);
    mirror->setPosition(0, 0);
    picture->addChild(mirror);
}

}  // namespace

// ---- making and leaving a level --------------------------------------------------

engine::Scene* BWLevel::scene(int pack, int level) {
    engine::Scene* scene = engine::Scene::create();
    BWAppSettings::instance()->recalculateVisibleSize();
    BWLevel* layer = create(pack, level, false);
    if (!layer) {
        return nullptr;
    }
    scene->addChild(layer);
    BWAppSettings::instance()->currentSceneType(BWAppSettings::SceneLevel);
    BWSoundManager::instance()->playLevelMusic();
    return scene;
}

engine::Scene* BWLevel::freeModeScene() {
    engine::Scene* scene = engine::Scene::create();
    BWLevel* layer = create(2, 9, true);
    if (!layer) {
        return nullptr;
    }
    scene->addChild(layer);
    BWAppSettings::instance()->currentSceneType(BWAppSettings::SceneLevel);
    BWSoundManager::instance()->playLevelMusic();
    return scene;
}

BWLevel* BWLevel::create(int pack, int level, bool freeMode) {
    auto* layer = new BWLevel();
    if (!layer->setUp(pack, level, freeMode)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

BWLevel::BWLevel() {
    updatePhysicsScale();
}

BWLevel::~BWLevel() {
    if (m_instance == this) {
        pause();
    }
    delete m_base;
    delete m_waveManager;
    unscheduleAllCallbacks();
    for (auto* list : {m_enemies, m_endedEnemies}) {
        if (list) {
            list->release();
        }
    }
    for (auto* list : {m_turrets, m_pendingSensors}) {
        if (list) {
            list->release();
        }
    }
    if (m_shakeActions) {
        m_shakeActions->release();
    }
    if (m_instance == this) {
        m_instance = nullptr;
    }
    // Ending contacts call back into the manager while bodies are destroyed:
    // the world goes while the manager still exists.
    delete m_world;
    delete m_contactListener;
    if (m_projectilesManager) {
        m_projectilesManager->release();
    }
    BWPlayerInfo::instance()->saveAchievements(true);
}

void BWLevel::updatePhysicsScale() {
    _m2p = BWAppSettings::visibleSize().width / 480.0f * 32.0f;
    _p2m = static_cast<float>(1.0 / static_cast<double>(_m2p));
}

bool BWLevel::initField() {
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

bool BWLevel::setUp(int pack, int level, bool freeMode) {
    m_pack = pack;
    m_levelIndex = level;
    m_isFreeMode = freeMode;
    if (!BWScene::init()) {
        return false;
    }
    m_instance = this;
    if (!freeMode) {
        BWPlayerInfo::instance()->packIndex(pack);
    }
    const engine::Size visible = BWAppSettings::visibleSize();
    m_maxEnemyY = 0.9f * visible.height;
    BWLevelsHelper* catalogue = BWLevelsHelper::instance();
    m_info = freeMode ? catalogue->getFreeModeInfo() : catalogue->getLevelInfo(pack, level);
    BWPlayerInfo::instance()->setMoney(m_info->m_money);
    m_slotPrice = m_info->m_slotPrice;
    m_freeSlots = m_info->m_freeSlots;
    m_killed = 0;

    initB2World();

    m_bgLayer = engine::Node::create();
    engine::Sprite* sea = engine::Sprite::create("background_up.png");
    const engine::Size window = engine::Director::instance().windowSize();
    engine::Size picture = sea->contentSize();
    const float seaScale = std::max(window.width / picture.width, window.height / picture.height);
    sea->setScale(seaScale);
    sea->setPosition(window.width / 2, window.height / 2);
    for (Edge edge : {Edge::Left, Edge::Bottom, Edge::BottomLeft}) {
        continuePastEdge(sea, edge, getMaxShakeOffset(), seaScale);
    }
    m_bgLayer->addChild(sea);
    m_animatedBg.addSunRays(m_bgLayer);
    addChild(m_bgLayer);

    m_enemyLayer = engine::Node::create();
    addChild(m_enemyLayer);
    engine::Node* projectileLayer = engine::Node::create();
    addChild(projectileLayer);
    m_projectilesManager = BWProjectilesManager::create();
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

    addBase();

    m_gui = BWLevelGui::create(slotLayer);
    addChild(m_gui);
    m_gui->updateMoney(BWPlayerInfo::instance()->moneyTotal());
    m_gui->updateFreeSlots(m_freeSlots);
    m_gui->updateSlots(0);

    createB2Walls();
    schedule("battle loop", [this](float dt) { battleLoop(dt); });
    seedRandomFromClock();

    m_enemies = engine::RefArray<BWEnemy>::create();
    m_enemies->retain();
    m_endedEnemies = engine::RefArray<BWEnemy>::create();
    m_endedEnemies->retain();

    if (!freeMode) {
        m_waveManager = new BWWaveManager();
        m_waveManager->start(m_info->m_waves);
    } else {
        m_freeModeManager = BWFreeModeManager::create();
        if (!m_freeModeManager) {
            return false;
        }
        addChild(m_freeModeManager);
    }
    for (const BWLevelInfo::PredefinedTurret& turret : m_info->m_predefinedTurrets) {
        addTurretToSlot(turret.type, turret.slot, turret.level);
    }
    m_gui->showNextWaveButton();
    addBorders();
    if (!freeMode) {
        openTeachingOnStart();
    }
    setTouchEnabled(true);
    m_animatedBg.addBubles(m_bgLayer, false);
    m_animatedBg.addBubles(m_bgLayer, true);
    m_animatedBg.addFish(m_bgLayer);
    m_animatedBg.instantAddFishSwarms(5, m_bgLayer);
    services::log_event(eventName("started", freeMode ? 2 : pack, freeMode ? 9 : level));
    return true;
}

void BWLevel::restart() {
    engine::Director::instance().replaceScene(m_isFreeMode ? freeModeScene() : scene(m_pack, m_levelIndex));
}

void BWLevel::gotoNextLevel() {
    BWLevelsHelper* catalogue = BWLevelsHelper::instance();
    if (m_levelIndex + 1 < static_cast<int>(catalogue->getLevelsInPack(m_pack).size())) {
        engine::Director::instance().replaceScene(scene(m_pack, m_levelIndex + 1));
    } else if (m_pack + 1 < static_cast<int>(catalogue->packs().size())) {
        engine::Director::instance().replaceScene(scene(m_pack + 1, 0));
    }
}

// ---- the field -------------------------------------------------------------------------

void BWLevel::initB2World() {
    m_world = new b2World(b2Vec2(0, 0));
    m_contactListener = new LevelContactListener();
    m_world->SetContactListener(m_contactListener);
    // An enemy standing still must keep reporting when sensors move onto or
    // away from it, and contacts are only updated for awake bodies.
    m_world->SetAllowSleeping(false);
}

void BWLevel::createB2Walls() {
    const engine::Size v = BWAppSettings::visibleSize();
    const float t = kWallThickness;
    makeStaticSensor(m_world, {-0.5f * v.width, 0.5f * v.height}, {t, 0.5f * v.height}, bw_collision::kWall,
                     bw_collision::kWallMask);
    makeStaticSensor(m_world, {0.5f * v.width, 1.3f * v.height}, {0.5f * v.width, t}, bw_collision::kWall,
                     bw_collision::kWallMask);
    makeStaticSensor(m_world, {1.5f * v.width, 0.5f * v.height}, {t, 0.5f * v.height}, bw_collision::kWall,
                     bw_collision::kWallMask);
    makeStaticSensor(m_world, {0.5f * v.width, -0.3f * v.height}, {0.5f * v.width, t}, bw_collision::kWall,
                     bw_collision::kWallMask);
}

void BWLevel::addBase() {
    const engine::Size v = BWAppSettings::visibleSize();
    m_base = new BWBase();
    engine::Texture2D* ship = engine::TextureCache::instance().addImage("enemies/ship_1.png");
    m_scale = static_cast<float>(static_cast<double>(v.width) / ship->contentSize().width * 0.08);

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
    if (lowerHeight + upperHeight <= v.height) {
        engine::Sprite* first = engine::Sprite::create("base/base_part_3_1.png");
        first->setScale(partScale);
        first->setAnchorPoint({0, 0});
        first->setPosition(0, 0);
        strip.push_back(first);
        float firstWidth = first->contentSize().width * partScale;
        float tileWidth = engine::TextureCache::instance().addImage("base/base_part_3_2.png")->contentSize().width;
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
        continuePastEdge(first, Edge::Left, reach, partScale);
        continuePastEdge(first, Edge::BottomLeft, reach, partScale);
        for (engine::Sprite* piece : strip) {
            continuePastEdge(piece, Edge::Bottom, reach, partScale);
        }
    } else {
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
    BWBase::m_firstTurretOffset = 0.335f * lowerWidth;
    BWBase::m_betweenTurretOffset = 0.13f * lowerWidth;
    BWBase::m_turretY = lowerY + lowerHeight;
    m_turrets = engine::RefArray<BWTurret>::create();
    m_turrets->retain();
    m_minEnemyY = BWBase::m_turretY + 2 * BWTurretSlot::height();

    const float upperHalfWidth = upper->contentSize().width * upper->scaleX() * 0.5f;
    m_base->m_body = makeStaticSensor(m_world, {0, 0.5f * v.height}, {upperHalfWidth, 0.5f * v.height},
                                      bw_collision::kBase, bw_collision::kBaseMask);
}

void BWLevel::addBorders() {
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
    for (const Border& border : borders) {
        engine::Sprite* area = engine::Sprite::create("rect.png");
        area->setColor({0, 0, 0});
        area->setAnchorPoint(border.anchor);
        area->setScale(border.scale.x, border.scale.y);
        area->setPosition(border.position);
        addChild(area);
    }
}

BWEnemy* BWLevel::addEnemy(BWEnemy::Type type, const float& x, const float& y) {
    long r = lrand48();
    BWEnemy* enemy = BWEnemy::create(type);
    if (!enemy) {
        return nullptr;
    }
    enemy->setScale(m_scale);
    float band = enemy->flightBandLow() +
                 static_cast<float>(r % 10) / 10.0f * (enemy->flightBandHigh() - enemy->flightBandLow());
    float height = m_minEnemyY + (m_maxEnemyY - m_minEnemyY) * band;
    if (x != 0 && y != 0) {
        enemy->setPosition(x, y);
    } else {
        double width = static_cast<double>(enemy->getWidth()) * enemy->scaleX();
        enemy->setPosition(static_cast<float>(BWAppSettings::visibleSize().width + 0.5 * width), height);
    }
    m_enemyLayer->addChild(enemy);
    m_enemies->add(enemy);
    if (m_world) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = toMetres(enemy->position());
        def.gravityScale = 0;
        def.userData.pointer = reinterpret_cast<uintptr_t>(enemy);
        b2Body* body = m_world->CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(enemy->getWidth() * enemy->scaleX() * 0.5f * _p2m,
                     enemy->getHeight() * enemy->scaleY() * 0.5f * _p2m);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.isSensor = true;
        fixture.filter.categoryBits = bw_collision::kEnemy;
        fixture.filter.maskBits = bw_collision::kEnemyMask;
        body->CreateFixture(&fixture);
        enemy->setBody(body);
        body->SetLinearVelocity(b2Vec2(-enemy->speed(), 0));
        if (enemy->speed() != 0) {
            body->SetAwake(true);
        }
    }
    return enemy;
}

void BWLevel::destroyEnemyBody(BWEnemy* enemy) {
    if (b2Body* body = enemy->body()) {
        enemy->setBody(nullptr);
        m_world->DestroyBody(body);
    }
}

void BWLevel::copyBodiesToNodes() {
    for (b2Body* body = m_world->GetBodyList(); body; body = body->GetNext()) {
        auto* node = reinterpret_cast<engine::Node*>(body->GetUserData().pointer);
        b2Fixture* fixture = body->GetFixtureList();
        if (!node || !fixture || fixture->GetFilterData().categoryBits == bw_collision::kRangeSensor) {
            continue;
        }
        b2Vec2 p = body->GetPosition();
        node->setPosition(p.x * _m2p, p.y * _m2p);
        node->setRotation(-(body->GetAngle() * 57.29578f));
    }
}

// ---- the battle loop ------------------------------------------------------------------

void BWLevel::battleLoop(float frameTime) {
    if (m_isPaused) {
        return;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point loopStart = s_frameTimes ? Clock::now() : Clock::time_point();
    const float dt = frameTime * m_speed;
    m_world->Step(dt, 10, 10);
    if (s_frameTimes) {
        s_frameTimes->worldSeconds.push_back(std::chrono::duration<double>(Clock::now() - loopStart).count());
    }
    m_world->ClearForces();
    copyBodiesToNodes();
    m_projectilesManager->update(dt);

    std::vector<engine::RefPtr<BWEnemy>> ended = m_endedEnemies->snapshot();
    m_endedEnemies->clear();
    for (auto& enemy : ended) {
        destroyEnemyBody(enemy.get());
        enemy->removeFromParent();
        m_enemies->remove(enemy.get());
        checkAliveEnemies();
    }

    for (auto& enemy : m_enemies->snapshot()) {
        enemy->update(dt);
    }

    for (auto& turret : m_pendingSensors->snapshot()) {
        createTurretRangeSensor(turret.get());
    }
    m_pendingSensors->clear();

    for (auto& turret : m_turrets->snapshot()) {
        if (turret->target()) {
            turret->attackTarget();
        }
    }

    // Time after the base has fallen is not survived: the clock and the
    // releases wait, even for the rest of the frame in which it fell and the
    // defeat paused the battle, so the clock agrees with the score.
    if (m_freeModeManager && !m_isPaused && !m_lost) {
        m_freeModeManager->update(dt);
    }

    if (m_turretToRemove) {
        engine::RefPtr<BWTurret> turret = m_turretToRemove;
        m_turretToRemove = nullptr;
        m_freeSlots += 1;
        m_gui->updateFreeSlots(m_freeSlots);
        m_gui->updateSlots(0);
        if (BWTurretSlot* slot = turret->slot()) {
            if (slot->turret() == turret.get()) {
                slot->put(nullptr);
            }
        }
        if (b2Body* sensor = turret->rangeSensor()) {
            turret->setRangeSensor(nullptr);
            m_world->DestroyBody(sensor);
        }
        turret->removeFromParent();
        m_turrets->remove(turret.get());
    }
    if (s_frameTimes) {
        s_frameTimes->loopSeconds.push_back(std::chrono::duration<double>(Clock::now() - loopStart).count());
    }
}

void BWLevel::startNextWave() {
    if (m_gui) {
        m_gui->hideNextWaveButton();
    }
    if (m_freeModeManager) {
        m_freeModeManager->start();
        return;
    }
    if (m_isFreeMode || !m_waveManager) {
        return;
    }
    m_waveManager->startNextWave();
    const engine::Size v = BWAppSettings::visibleSize();
    showBanner("Wave " + std::to_string(getWaveNum()), {0.5f * v.width, 0.66f * v.height}, m_scale);
}

int BWLevel::getWaveNum() const {
    return m_waveManager ? m_waveManager->m_nextWave : 0;
}

void BWLevel::showBanner(const std::string& text, engine::Vec2 position, float startScale) {
    engine::LabelBMFont* banner = engine::LabelBMFont::create(text, BWAppSettings::m_fontPath);
    banner->setColor({255, 255, 255});
    banner->setScale(startScale);
    banner->setOpacity(0);
    banner->setPosition(position);
    m_enemyLayer->addChild(banner);
    const float s = m_scale;
    banner->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::ScaleTo::create(0.5f, 2 * s), engine::FadeTo::create(0.5f, 255)}),
         engine::DelayTime::create(1.5f),
         engine::Spawn::create({engine::ScaleTo::create(0.5f, 2 * s - 1), engine::FadeTo::create(0.5f, 0)})}));
}

void BWLevel::openTeachingOnStart() {
    // The first two levels teach instead of announcing; their last page brings the banner.
    if (m_pack == 0 && m_levelIndex == 0) {
        m_gui->openWindow(BWTutorialWindow1::create());
    } else if (m_pack == 0 && m_levelIndex == 1) {
        m_gui->openWindow(BWTutorialWindow5::create());
    } else {
        showLevelInfoOnStart();
        for (const auto& [type, turretLevel] : m_info->m_newTurrets) {
            m_gui->openWindow(BWNewTurretsWindow::create(type, turretLevel));
        }
    }
}

void BWLevel::showLevelInfoOnStart() {
    if (m_levelInfoShown) {
        return;
    }
    m_levelInfoShown = true;
    const engine::Size v = BWAppSettings::visibleSize();
    showBanner("Level " + std::to_string(m_levelIndex + 1), {0.5f * v.width, 0.5f * v.height}, 2 * m_scale + 1);
}

// ---- enemies leaving play ----------------------------------------------------------------

void BWLevel::onEnemyBeginDestroy(BWEnemy* enemy) {
    for (auto& turret : m_turrets ? m_turrets->snapshot() : std::vector<engine::RefPtr<BWTurret>>()) {
        bool wasTarget = turret->target() == enemy;
        turret->removePotentialTarget(enemy);
        if (wasTarget) {
            turret->selectPotentialTarget();
        }
    }
    shakeLevel(0.1f);
    if (enemy->isDestroyed()) {
        m_killed += 1;
        BWPlayerInfo::instance()->addMoney(enemy->reward());
        checkTurretsForUpgradesAvailable();
    }
    if (m_projectilesManager) {
        m_projectilesManager->removeRocketsFromEnemy(enemy);
    }
    if (m_base && m_base->m_hp > 0) {
        checkAliveEnemies();
    }
}

void BWLevel::onEnemyEndDestroy(BWEnemy* enemy) {
    if (!m_endedEnemies->contains(enemy)) {
        m_endedEnemies->add(enemy);
    }
}

void BWLevel::onEnemyHitsBase(BWEnemy* enemy) {
    // A wreck drifting into the base has already left play, been paid for and
    // counted; its own death animation takes it off the field.
    if (m_endedEnemies->contains(enemy) || enemy->isDestroyed()) {
        return;
    }
    if (m_base) {
        m_base->setDamage(enemy->baseDamage());
        if (m_projectilesManager) {
            m_projectilesManager->showExplosion(enemy->position(), 2.0f, m_baseLayer);
        }
    }
    onEnemyBeginDestroy(enemy);
    m_endedEnemies->add(enemy);
}

void BWLevel::onEnemyHitsWall(BWEnemy* enemy) {
    if (m_endedEnemies->contains(enemy) || enemy->isDestroyed()) {
        return;
    }
    onEnemyBeginDestroy(enemy);
    m_endedEnemies->add(enemy);
}

void BWLevel::checkAliveEnemies() {
    if (m_isFreeMode || !m_waveManager) {
        return;
    }
    if (!m_enemies->empty() || m_waveManager->nEnemiesInQueue() != 0) {
        return;
    }
    const bool baseAlive = m_base->m_hp > 0;
    if (m_waveManager->m_nextWave < m_waveManager->wavesTotal() && baseAlive) {
        m_gui->showNextWaveButton();
        if (m_pack == 0 && m_levelIndex == 0 && m_waveManager->m_nextWave == 1) {
            m_gui->openWindow(BWTutorialWindow4::create());
        }
        return;
    }
    if (!baseAlive || m_won) {
        return;
    }
    m_won = true;
    services::log_event(eventName("won", m_pack, m_levelIndex));
    BWSoundManager::instance()->playEffect(BWSoundManager::SoundLevelComplete);
    const int total = m_waveManager->enemiesTotal();
    const float killShare = total > 0 ? static_cast<float>(m_killed) / static_cast<float>(total) : 1.0f;
    const float healthShare = m_base->m_hp / m_base->m_maxHp;
    const int money = BWPlayerInfo::instance()->moneyTotal();
    const int score = static_cast<int>(std::min(killShare, 1.0f) * 100) + static_cast<int>(healthShare * 100) + money;
    BWPlayerInfo::instance()->saveGame(m_pack, m_levelIndex, m_base->getLevelStatus(), score);
    m_gui->showLevelFinalScreen(killShare, healthShare, money);
    OnLevelEnded();
}

void BWLevel::onBaseDestroyed() {
    // A destroyed base keeps reporting every further hit; one destruction is
    // one defeat, until a repair stands the base up again.
    if (m_lost) {
        return;
    }
    m_lost = true;
    m_defeats += 1;
    BWSoundManager::instance()->playEffect(BWSoundManager::SoundLevelFailed);
    if (m_isFreeMode) {
        const int seconds = m_freeModeManager ? m_freeModeManager->seconds() : 0;
        if (m_freeModeManager) {
            m_freeModeManager->saveRecord();
        }
        m_gui->showLevelLoseWindow(seconds);
        return;
    }
    services::log_event(eventName("lost", m_pack, m_levelIndex));
    m_gui->showLevelLoseWindow(0);
}

void BWLevel::OnLevelEnded() {
    services::on_level_ended(false);
}

// ---- turrets --------------------------------------------------------------------------------

void BWLevel::addTurretToSlot(BWTurret::TurretTypes type, int slotIndex, int level) {
    BWTurretSlot* slot = m_gui ? m_gui->getSlot(slotIndex) : nullptr;
    if (!slot) {
        return;
    }
    BWTurret* turret = BWTurret::create(type, level);
    if (!turret) {
        return;
    }
    slot->put(turret);
    turret->setSlot(slot);
    turret->setScale(m_scale);
    turret->setPosition(slot->position());
    m_turretLayer->addChild(turret);
    m_turrets->add(turret);
    m_pendingSensors->add(turret);
    turret->show();
    if (m_freeSlots > 0) {
        m_freeSlots -= 1;
    }
    m_gui->updateFreeSlots(m_freeSlots);
    m_gui->updateSlots(0);
    turret->checkShowUpgradeAvailable(maxTurretLevelAvailable(type));
}

void BWLevel::upgradeTurret(BWTurret* turret) {
    turret->startUpgrade();
}

void BWLevel::removeTurret(BWTurret* turret) {
    m_turretToRemove = turret;
}

void BWLevel::createTurretRangeSensor(BWTurret* turret) {
    const BWTurretTypeInfo& info = BWTurretsDB::instance()->getTurretInfo(turret->type(), turret->level());
    const engine::Size window = engine::Director::instance().windowSize();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toMetres(turret->position());
    def.userData.pointer = reinterpret_cast<uintptr_t>(turret);
    b2Body* body = m_world->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(info.m_range * window.width * 0.25f * _p2m, window.height * _p2m);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.isSensor = true;
    fixture.filter.categoryBits = bw_collision::kRangeSensor;
    fixture.filter.maskBits = bw_collision::kRangeSensorMask;
    body->CreateFixture(&fixture);
    turret->setRangeSensor(body);
}

int BWLevel::maxTurretLevelAvailable(BWTurret::TurretTypes type) const {
    return BWLevelsHelper::instance()->getLevelInfo(m_pack, m_levelIndex)->turretLevel(type);
}

void BWLevel::checkTurretsForUpgradesAvailable() {
    if (!m_turrets) {
        return;
    }
    for (auto& turret : *m_turrets) {
        turret->checkShowUpgradeAvailable(maxTurretLevelAvailable(turret->type()));
    }
}

BWTurret* BWLevel::getTurretUnderCoords(engine::Vec2 point) const {
    for (const auto& turret : *m_turrets) {
        const float halfWidth = turret->getWidth() * turret->scaleX() * 0.5f;
        const float height = turret->platform()->contentSize().height + turret->head()->contentSize().height;
        if (point.x > turret->position().x - halfWidth && point.x < turret->position().x + halfWidth &&
            point.y > position().y && point.y < turret->position().y + height * turret->scaleY()) {
            return turret.get();
        }
    }
    return nullptr;
}

void BWLevel::selectTurret(BWTurret* turret) {
    BWTurret::States state = turret->state();
    if (state != BWTurret::Ready && state != BWTurret::Firing && state != BWTurret::Reloading) {
        return;
    }
    switch (m_gui->slotMode()) {
        case BWLevelGui::SlotIdle:
            BWSoundManager::instance()->playEffect(BWSoundManager::SoundTurretSelect);
            m_gui->showTurretMenu(turret);
            break;
        case BWLevelGui::SlotMoving:
            m_gui->turretSlotPressed(turret->slot());
            break;
        default:
            break;
    }
}

bool BWLevel::onTouchBegan(engine::Touch& touch) {
    BWTurret* turret = getTurretUnderCoords(touch.location);
    if (turret && !m_turretsTouchDisabled) {
        selectTurret(turret);
    }
    return true;
}

void BWLevel::enableTurretsTouch() {
    m_turretsTouchDisabled = false;
    for (auto& turret : *m_turrets) {
        turret->setTouchEnabled(true);
    }
}

void BWLevel::disableTurretsTouch() {
    m_turretsTouchDisabled = true;
    for (auto& turret : *m_turrets) {
        turret->setTouchEnabled(false);
    }
}

void BWLevel::removeParticles() {
    for (auto& enemy : *m_enemies) {
        enemy->removeParticles();
    }
    m_animatedBg.removeAllBubbles();
}

// Called as the effects switch turns on, before the setting itself changes.
void BWLevel::restoreParticles() {
    for (auto& enemy : *m_enemies) {
        enemy->addParticles();
    }
    m_animatedBg.restoreAllBubbles();
}

// ---- pause and shake --------------------------------------------------------------------

void BWLevel::pause() {
    setBattlePaused(true);
}
void BWLevel::resume() {
    setBattlePaused(false);
}

void BWLevel::setBattlePaused(bool paused) {
    m_isPaused = paused;
    paused ? m_animatedBg.pause() : m_animatedBg.resume();
    paused ? pauseSchedulerAndActions() : resumeSchedulerAndActions();
    if (m_waveManager) {
        paused ? m_waveManager->pause() : m_waveManager->resume();
    }
    if (m_freeModeManager) {
        paused ? m_freeModeManager->pause() : m_freeModeManager->resume();
    }
    if (m_gui) {
        paused ? m_gui->pause() : m_gui->resume();
    }
    if (m_enemies) {
        for (auto& enemy : *m_enemies) {
            paused ? enemy->pause() : enemy->resume();
        }
    }
    if (m_turrets) {
        for (auto& turret : *m_turrets) {
            paused ? turret->pause() : turret->resume();
        }
    }
    paused ? pauseAllChildren(m_baseLayer) : resumeAllChildren(m_baseLayer);
}

float BWLevel::getMaxShakeOffset() const {
    return 0.1f * BWAppSettings::visibleSize().width;
}

void BWLevel::shakeLevel(float strength) {
    const float m = getMaxShakeOffset();
    const long whole = std::max(1L, static_cast<long>(m));
    std::vector<engine::FiniteTimeAction*> moves;
    for (int n = 5; n >= 1; --n) {
        long r1 = lrand48(), r2 = lrand48();
        float x = (m - static_cast<float>(r1 % whole)) * strength * static_cast<float>(n) / 5.0f;
        float y = (m - static_cast<float>(r2 % whole)) * strength * static_cast<float>(n) / 5.0f;
        moves.push_back(engine::MoveTo::create(0.1f, {x, y}));
    }
    moves.push_back(engine::MoveTo::create(0.1f, {0, 0}));
    if (!m_shakeActions) {
        m_shakeActions = engine::RefArray<engine::Action>::create();
        m_shakeActions->retain();
    }
    for (auto& action : *m_shakeActions) {
        stopAction(action.get());
    }
    m_shakeActions->clear();
    engine::Action* shake = engine::Sequence::create(moves);
    m_shakeActions->add(shake);
    runAction(shake);
}

// ---- super weapons and survival --------------------------------------------------------

namespace {
constexpr int kMeteorsPerStrike = 20;
// Each bomb waits a drawn number of these steps (0 to 9) before it drops.
constexpr float kMeteorDelayStep = 0.2f;
}  // namespace

void BWLevel::launchMeteors() {
    services::log_event("meteors_used");
    // On the level node itself: a pause holds the bombs still to come, while
    // the game speed leaves them alone (they are not battle time).
    for (int i = 0; i < kMeteorsPerStrike; ++i) {
        const float delay = static_cast<float>(lrand48() % 10) * kMeteorDelayStep;
        runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::CallFunc::create([this] {
                                                if (m_projectilesManager) {
                                                    m_projectilesManager->addMeteor();
                                                }
                                            })}));
    }
}

bool BWLevel::useHealth() {
    BWPlayerInfo* profile = BWPlayerInfo::instance();
    if (profile->healths() <= 0 || !m_base || m_base->m_hp >= m_base->m_maxHp) {
        return false;
    }
    services::log_event("health_used");
    profile->healths(profile->healths() - 1);
    m_base->restore();
    // A base standing again can fall again, and that is a defeat of its own.
    m_lost = false;
    checkAliveEnemies();
    return true;
}

BWEnemy* BWLevel::addFreeModeEnemy(BWEnemy::Type type) {
    return addEnemy(type, 0, 0);
}

std::string BWLevel::describeSuperWeaponsAndSurvival() const {
    const BWPlayerInfo* profile = BWPlayerInfo::instance();
    const BWFreeModeManager* survival = m_freeModeManager;
    char buffer[320];
    std::snprintf(buffer, sizeof buffer,
                  "\"meteors\": %d, \"mines\": %d, \"healths\": %d, \"mines_on_field\": %d, \"defeats\": %d, "
                  "\"survival_running\": %s, \"survival_seconds\": %d, \"survival_timer\": \"%s\", "
                  "\"survival_difficulty\": %g, \"survival_record\": %d, ",
                  profile->meteors(), profile->mines(), profile->healths(),
                  m_projectilesManager ? m_projectilesManager->minesOnField() : 0, m_defeats,
                  survival && survival->isRunning() ? "true" : "false", survival ? survival->seconds() : 0,
                  survival && survival->timerLabel() ? survival->timerLabel()->getString().c_str() : "",
                  survival ? static_cast<double>(survival->difficulty()) : 0.0, BWPlayerInfo::freeModeRecord());
    return buffer;
}

// ---- what a test or a script sees ----------------------------------------------------------

std::string BWLevel::describeState() const {
    char buffer[256];
    std::string json = "{";
    std::snprintf(buffer, sizeof buffer,
                  "\"pack\": %d, \"level\": %d, \"survival\": %s, \"gold\": %d, \"base_health\": %g, "
                  "\"base_max_health\": %g, \"waves_started\": %d, \"waves_total\": %d, \"enemies_killed\": %d, "
                  "\"speed\": %g, \"won\": %s, \"lost\": %s, ",
                  m_pack, m_levelIndex, m_isFreeMode ? "true" : "false", BWPlayerInfo::instance()->moneyTotal(),
                  m_base ? m_base->m_hp : 0.0, m_base ? m_base->m_maxHp : 0.0, getWaveNum(),
                  m_waveManager ? m_waveManager->wavesTotal() : 0, m_killed, m_speed, m_won ? "true" : "false",
                  m_lost ? "true" : "false");
    json += buffer;
    json += describeSuperWeaponsAndSurvival();
    // How far a shake has moved the field, and the ships the waves bring in all.
    std::snprintf(buffer, sizeof buffer, "\"field_offset\": [%.2f, %.2f], \"enemies_total\": %d, ", position().x,
                  position().y, m_waveManager ? m_waveManager->enemiesTotal() : 0);
    json += buffer;
    // A replay of a recorded game must end on the same hash as the game itself.
    json += "\"hash\": \"" + battleHashText(*this) + "\", ";
    json += "\"enemies\": [";
    bool first = true;
    for (const auto& enemy : *m_enemies) {
        std::snprintf(buffer, sizeof buffer, "%s{\"kind\": %d, \"x\": %.1f, \"y\": %.1f, \"health\": %g}",
                      first ? "" : ", ", static_cast<int>(enemy->type()), enemy->position().x, enemy->position().y,
                      enemy->health());
        json += buffer;
        first = false;
    }
    json += "], \"turrets\": [";
    first = true;
    for (const auto& turret : *m_turrets) {
        std::snprintf(buffer, sizeof buffer, "%s{\"kind\": %d, \"level\": %d, \"slot\": %d, \"state\": %d}",
                      first ? "" : ", ", static_cast<int>(turret->type()), turret->level(),
                      turret->slot() ? turret->slot()->tag() : -1, static_cast<int>(turret->state()));
        json += buffer;
        first = false;
    }
    json += "], \"slots\": [";
    first = true;
    for (int tag = 0; m_gui && m_gui->getSlot(tag); ++tag) {
        const BWTurretSlot* slot = m_gui->getSlot(tag);
        std::snprintf(buffer, sizeof buffer, "%s{\"slot\": %d, \"state\": %d, \"x\": %.1f, \"y\": %.1f}",
                      first ? "" : ", ", tag, static_cast<int>(slot->state()), slot->position().x, slot->position().y);
        json += buffer;
        first = false;
    }
    // The super-weapon stocks are in the part above.
    const BWWindow* window = m_gui ? m_gui->currentWindow() : nullptr;
    const auto* tutorial = dynamic_cast<const BWTutorialWindow*>(window);
    std::snprintf(buffer, sizeof buffer,
                  "], \"free_slots\": %d, \"slot_price\": %d, \"window\": %s, \"slot_mode\": %d, \"tutorial_page\": %d, "
                  "\"level_info_shown\": %s}",
                  m_freeSlots, m_slotPrice, window ? std::to_string(window->tag()).c_str() : "null",
                  m_gui ? static_cast<int>(m_gui->slotMode()) : 0, tutorial ? tutorial->page() : 0,
                  m_levelInfoShown ? "true" : "false");
    json += buffer;
    // The open window's own figures, when it shows any.
    const std::string windowState = BWWindowParts::describe(window);
    if (!windowState.empty()) {
        json.insert(json.size() - 1, ", " + windowState);
    }
    return json;
}
