// Makes the object of an enemy kind by its type number, without
// initialising it; null for a number no kind has.
#pragma once

class BWEnemy;

BWEnemy* makeEnemyOfKind(int type);
