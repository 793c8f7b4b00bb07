// Every level is built with the HUD of BWLevelGui (see Classes/CMakeLists.txt
// for why this file is compiled into each program rather than the library).
#include "gui/BWLevelGui.maker.h"

namespace {
[[maybe_unused]] const bool kHudOffered = BWLevel::setHudMaker(makeLevelHud);
}  // namespace
