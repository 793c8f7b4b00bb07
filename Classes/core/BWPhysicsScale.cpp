/*
 * Starts at 32 points per metre; both values must change together.
 */
#include "core/BWPhysicsScale.h"

float BWPhysicsScale::_m2p = 32;
float BWPhysicsScale::_p2m = 1.0f / 32;
