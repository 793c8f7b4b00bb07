// The turret catalogue: the fixed statistics of every turret kind at every
// level. One instance, filled on first use with the constant table and never
// changed afterwards; released at shutdown.
#pragma once

#include "turrets/BWTurret.h"
#include "turrets/BWTurretTypeInfo.h"

#include <map>

class BWTurretsDB {
public:
    using LevelRecords = std::map<int, BWTurretTypeInfo>;
    using Records = std::map<BWTurret::TurretTypes, LevelRecords>;

    static BWTurretsDB* instance();
    static void ReleaseInstance();

    /// The record of a kind at a level. Callers ask only for levels 1 to the kind's highest: any other pair is
    /// entered as an empty record (empty pictures, numbers not to be relied on) and that is what comes back.
    const BWTurretTypeInfo& getTurretInfo(BWTurret::TurretTypes type, int level);

    /// Every record, by kind (in shop order) and level.
    const Records& records() const { return m_records; }

private:
    BWTurretsDB();
    void add(int level, const BWTurretTypeInfo& info);

    static BWTurretsDB* m_instance;
    Records m_records;
};
