#pragma once

namespace engine {

// The browser build runs on the page's one thread: there, the work that
// helper threads do elsewhere (decoding pictures, writing the store) runs
// inline on the main thread, behind the same interfaces.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kCanStartThreads = false;
#else
inline constexpr bool kCanStartThreads = true;
#endif

}  // namespace engine
