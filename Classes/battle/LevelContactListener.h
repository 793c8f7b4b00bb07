// Hands the physics world's begin and end of contact to the level's
// projectile manager, which decides what each contact means.
#pragma once

#include <box2d/box2d.h>

class BWLevel;
class BWProjectilesManager;

class LevelContactListener : public b2ContactListener {
public:
    explicit LevelContactListener(BWLevel& level) : m_level(level) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    BWProjectilesManager* listeningManager() const;

    BWLevel& m_level;
};
