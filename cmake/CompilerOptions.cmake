# Warnings and sanitizers, applied to our own targets through bw_options.
add_library(bw_options INTERFACE)
target_compile_options(bw_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
if(BW_WERROR)
  target_compile_options(bw_options INTERFACE -Werror)
endif()
if(BW_SANITIZE)
  target_compile_options(bw_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
  target_link_options(bw_options INTERFACE -fsanitize=address,undefined)
endif()
