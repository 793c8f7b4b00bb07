#include "battle/LevelContactListener.h"

#include "battle/BWLevel.h"
#include "projectiles/BWProjectilesManager.h"

// The world outlives its level's turn: bodies destroyed while the level is
// torn down, when it no longer runs, end contacts that nobody is told about.
BWProjectilesManager* LevelContactListener::listeningManager() const {
    return m_level.isCurrent() ? m_level.projectilesManager() : nullptr;
}

void LevelContactListener::BeginContact(b2Contact* contact) {
    if (BWProjectilesManager* projectiles = listeningManager()) {
        projectiles->onContact(contact);
    }
}

void LevelContactListener::EndContact(b2Contact* contact) {
    if (BWProjectilesManager* projectiles = listeningManager()) {
        projectiles->onEndContact(contact);
    }
}
