# `contact_sheet`: one picture that shows every PNG of the built asset folder on a dark and a light
# background, labelled with its path, with the frame grids and cut regions the game uses drawn over
# it. Not part of the default build: `cmake --build <dir> --target contact_sheet` writes
# <build dir>/contact_sheet.png.
set(BW_CONTACT_SHEET_TOOL_DIR ${CMAKE_CURRENT_LIST_DIR}/../../tools/contactsheet)

add_executable(bw_contactsheet EXCLUDE_FROM_ALL ${BW_CONTACT_SHEET_TOOL_DIR}/contactsheet.cpp)
target_compile_features(bw_contactsheet PRIVATE cxx_std_20)
if(TARGET bw_options)
  target_link_libraries(bw_contactsheet PRIVATE bw_options)
endif()

set(BW_CONTACT_SHEET_SVG ${CMAKE_BINARY_DIR}/contact_sheet.svg)
set(BW_CONTACT_SHEET_PNG ${CMAKE_BINARY_DIR}/contact_sheet.png)

add_custom_target(contact_sheet
  COMMAND $<TARGET_FILE:bw_contactsheet> ${BW_ASSET_DIR} ${BW_CONTACT_SHEET_SVG}
  COMMAND ${RSVG_CONVERT} --unlimited --format=png --output=${BW_CONTACT_SHEET_PNG} ${BW_CONTACT_SHEET_SVG}
  COMMAND ${CMAKE_COMMAND} -E echo "Contact sheet: ${BW_CONTACT_SHEET_PNG}"
  BYPRODUCTS ${BW_CONTACT_SHEET_SVG} ${BW_CONTACT_SHEET_PNG}
  COMMENT "Drawing the contact sheet of ${BW_ASSET_DIR}"
  VERBATIM)
add_dependencies(contact_sheet bw_contactsheet)
# Every generated asset (pictures, fonts, sounds) is built first, so the sheet shows the whole set.
if(TARGET assets)
  add_dependencies(contact_sheet assets)
else()
  add_dependencies(contact_sheet assets_pictures)
endif()
