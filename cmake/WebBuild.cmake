# Settings of the browser build (emcmake cmake -DBW_WEB_DEPS=<prefix>
# -DBW_WEB_ASSETS=<a native build's assets folder>); see `make web`.
set(BW_WEB_DEPS "" CACHE PATH "The libraries built for the web (scripts/build-web-deps prints the folder)")
set(BW_WEB_ASSETS "" CACHE PATH "The assets folder of a native build, packed into the page's data file")
if(NOT EXISTS "${BW_WEB_DEPS}/.complete")
  message(FATAL_ERROR "BW_WEB_DEPS must name a folder made by scripts/build-web-deps (got ${BW_WEB_DEPS})")
endif()
if(NOT EXISTS "${BW_WEB_ASSETS}/rect.png")
  message(FATAL_ERROR "BW_WEB_ASSETS must name the assets folder of a native build (got ${BW_WEB_ASSETS})")
endif()

set(BW_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(BW_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(BW_BUILD_ASSETS OFF CACHE BOOL "" FORCE)
set(BW_SANITIZE OFF CACHE BOOL "" FORCE)

# Only the web libraries: the toolchain searches its own sysroot, and pkg-config
# must not hand out the desktop's SDL.
list(PREPEND CMAKE_FIND_ROOT_PATH ${BW_WEB_DEPS})
list(PREPEND CMAKE_PREFIX_PATH ${BW_WEB_DEPS})
set(ENV{PKG_CONFIG_LIBDIR} ${BW_WEB_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
# Emscripten's own SDL 1 headers sit on its default include path: the web
# SDL2's folder must be searched first.
include_directories(BEFORE ${BW_WEB_DEPS}/include/SDL2 ${BW_WEB_DEPS}/include)
