// The clipboard and links through SDL, for a windowed run.
#pragma once

#include "engine/Backend.h"

namespace engine_sdl {

/// Fills the backend's clipboard and link seams: through SDL with a window,
/// failing softly (false) without one.
void provideNativeUi(engine::Backend& backend, bool hasWindow);
void removeNativeUi();

}  // namespace engine_sdl
