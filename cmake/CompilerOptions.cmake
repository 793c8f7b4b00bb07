# Warnings and sanitizers, applied to our own targets through bw_options.
add_library(bw_options INTERFACE)
target_compile_options(bw_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
if(BW_WERROR)
  target_compile_options(bw_options INTERFACE -Werror)
endif()
# GCC 12's optimiser reports an overlapping copy inside its own string
# operator+ ("text" + std::to_string(n)) that cannot happen; that warning is
# off for that compiler only, so an optimised build stays free of warnings.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(bw_options INTERFACE -Wno-restrict)
endif()
if(BW_SANITIZE)
  target_compile_options(bw_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
  target_link_options(bw_options INTERFACE -fsanitize=address,undefined)
endif()

# CMake's optimised build types define NDEBUG, which turns every assert() off.
# A test build keeps them, so that a broken assumption stops the test that
# reaches it instead of passing silently.
option(BW_ASSERTS "Keep assert() on in an optimised build" OFF)
if(BW_ASSERTS)
  target_compile_options(bw_options INTERFACE -UNDEBUG)
  target_compile_definitions(bw_options INTERFACE BW_ASSERTS_ON=1)
endif()
