// Points per physics metre and its inverse: the level sets them from the
// visible width when it is made, and every body on the field (ships, turret
// ranges, shots) converts with them. They sit here, below the level, so that
// what flies and fires on the field converts without knowing the level; the
// level carries them as its own (BWLevel::_m2p, BWLevel::_p2m).
#pragma once

struct BWPhysicsScale {
    static float _m2p;
    static float _p2m;
};
