// Writes a player profile for the end-to-end tests through the profile's own
// interface, so the real program can then start on it:
//
//   make_profile DATA_DIR WON [PACK [METEORS MINES REPAIRS]]
//
// A new game in DATA_DIR with the first WON campaign levels won in order
// (their stars cycle one, two, three), and the pack last played set to PACK
// (0 when left out). WON 30 wins the whole campaign. The three counts, when
// given, are the stocks of meteor strikes, mines and base repairs.
#include "engine/KeyValueStore.h"
#include "levels/BWLevelInfo.h"
#include "levels/BWLevelsHelper.h"
#include "progress/BWPlayerInfo.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
constexpr int kScorePerStar = 100;

int usage() {
    std::fputs("usage: make_profile DATA_DIR WON [PACK [METEORS MINES REPAIRS]]\n", stderr);
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc == 5 || argc == 6 || argc > 7) {
        return usage();
    }
    const int won = std::atoi(argv[2]);
    const int lastPack = argc >= 4 ? std::atoi(argv[3]) : 0;
    engine::KeyValueStore::setDataDirectory(argv[1]);
    BWPlayerInfo::loadProfile();
    BWPlayerInfo* profile = BWPlayerInfo::instance();
    profile->newGame();
    const auto& packs = BWLevelsHelper::instance()->packs();
    int count = 0;
    for (int pack = 0; pack < static_cast<int>(packs.size()); ++pack) {
        for (int level = 0; level < static_cast<int>(packs[pack].size()) && count < won; ++level, ++count) {
            const int stars = count % 3 + 1;
            profile->saveGame(pack, level, static_cast<BWLevelInfo::LevelStatus>(BWLevelInfo::OPEN + stars),
                              stars * kScorePerStar);
        }
    }
    profile->packIndex(lastPack);
    if (argc == 7) {
        profile->meteors(std::atoi(argv[4]));
        profile->mines(std::atoi(argv[5]));
        profile->healths(std::atoi(argv[6]));
    }
    engine::KeyValueStore::instance().flush();
    BWPlayerInfo::ReleaseInstance();
    BWLevelsHelper::ReleaseInstance();
    engine::KeyValueStore::destroyInstance();
    return count == won ? 0 : 1;
}
