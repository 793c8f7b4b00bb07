#include "battle/LevelContactListener.h"

#include "battle/BWLevel.h"
#include "projectiles/BWProjectilesManager.h"

namespace {
// The world outlives its level's turn: bodies destroyed while the level is
// torn down, when it no longer runs, end contacts that nobody is told about.
BWProjectilesManager* runningProjectiles() {
    BWLevel* level = BWLevel::current();
    return level ? level->projectilesManager() : nullptr;
}
}  // namespace

void LevelContactListener::BeginContact(b2Contact* contact) {
    if (BWProjectilesManager* projectiles = runningProjectiles()) {
        projectiles->onContact(contact);
    }
}

void LevelContactListener::EndContact(b2Contact* contact) {
    if (BWProjectilesManager* projectiles = runningProjectiles()) {
        projectiles->onEndContact(contact);
    }
}
