#pragma once

namespace engine {

// The browser build runs on the page's one thread: there, the store's writer
// saves inline on the main thread, behind the same interface (the picture
// decoders make the same choice in TextureCache.cpp).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kCanStartThreads = false;
#else
inline constexpr bool kCanStartThreads = true;
#endif

}  // namespace engine
