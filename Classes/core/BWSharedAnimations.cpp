/*
 * Notes the addresses of slots rather than the animations in them, so releaseAll can null each
 * slot as well as release what it holds.
 */
#include "core/BWSharedAnimations.h"

#include "engine/Animation.h"

#include <vector>

namespace {
std::vector<engine::Animation**>& slots() {
    static std::vector<engine::Animation**> noted;
    return noted;
}
}  // namespace

void BWSharedAnimations::releaseAtShutdown(engine::Animation*& slot) {
    slots().push_back(&slot);
}

void BWSharedAnimations::releaseAll() {
    std::vector<engine::Animation**> noted;
    noted.swap(slots());
    for (engine::Animation** slot : noted) {
        // A slot noted twice is null the second time, so nothing is released twice.
        if (*slot) {
            (*slot)->release();
            *slot = nullptr;
        }
    }
}
