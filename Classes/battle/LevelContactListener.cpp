#include "LevelContactListener.h"

#include "BWLevel.h"
#include "BWProjectilesManager.h"

void LevelContactListener::BeginContact(b2Contact* contact) {
    if (BWLevel::m_instance && BWLevel::m_instance->projectilesManager()) {
        BWLevel::m_instance->projectilesManager()->onContact(contact);
    }
}

void LevelContactListener::EndContact(b2Contact* contact) {
    if (BWLevel::m_instance && BWLevel::m_instance->projectilesManager()) {
        BWLevel::m_instance->projectilesManager()->onEndContact(contact);
    }
}
