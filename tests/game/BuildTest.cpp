// The sanitizer build keeps the explaining asserts of the game and the engine
// on: a build that quietly lost them would pass what an assert would stop.
#include <gtest/gtest.h>

#include <cassert>

#if defined(BW_ASSERTS_ON) && defined(NDEBUG)
#error "this build asks for asserts but NDEBUG turns them off"
#endif

TEST(BuildTest, AssertsStopABrokenAssumptionWhereTheBuildKeepsThem) {
#if defined(BW_ASSERTS_ON)
    const int shipsOnField = 1;
    EXPECT_DEATH(assert(shipsOnField == 2), "shipsOnField == 2");
#else
    GTEST_SKIP() << "an optimised build without asserts";
#endif
}
