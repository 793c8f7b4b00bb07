# Installs the game the way Linux desktops expect it:
#   bin/brinewall                                   the program
#   share/brinewall/                                every asset (the program
#                                                   looks in ../share/brinewall)
#   share/applications/<id>.desktop                 the menu entry
#   share/icons/hicolor/256x256/apps/<id>.png       its icon
#   share/metainfo/<id>.metainfo.xml                what software centres show
# `cmake --install BUILD [--prefix DIR]` installs; the `uninstall` target
# (cmake/Uninstall.cmake) takes away what an install put there.
include(GNUInstallDirs)

# The desktop and AppStream identifier: names the entry, the icon and the metainfo.
set(BW_APP_ID org.brinewall.brinewall)
set(bw_share ${CMAKE_CURRENT_SOURCE_DIR}/platform/desktop/share)
configure_file(${bw_share}/brinewall.desktop.in ${CMAKE_BINARY_DIR}/install/${BW_APP_ID}.desktop @ONLY)
configure_file(${bw_share}/brinewall.metainfo.xml.in ${CMAKE_BINARY_DIR}/install/${BW_APP_ID}.metainfo.xml @ONLY)

set(bw_install_folders
  ${CMAKE_INSTALL_BINDIR}
  ${CMAKE_INSTALL_DATADIR}/brinewall
  ${CMAKE_INSTALL_DATADIR}/applications
  ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
  ${CMAKE_INSTALL_DATADIR}/metainfo)
# Before anything is copied, note the folders that this install makes, so
# that uninstalling takes away those folders too and no others.
install(CODE "
  set(bw_created_list \"${CMAKE_BINARY_DIR}/install_created_folders.txt\")
  set(bw_created)
  if(EXISTS \"\${bw_created_list}\")
    file(STRINGS \"\${bw_created_list}\" bw_created)
  endif()
  set(bw_prefix \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  # A staging folder's prefix is the install's own too.
  set(bw_stop \"\${bw_prefix}\")
  if(NOT \"\$ENV{DESTDIR}\" STREQUAL \"\")
    set(bw_stop \"\$ENV{DESTDIR}\")
  endif()
  foreach(bw_folder ${bw_install_folders})
    set(bw_path \"\${bw_prefix}/\${bw_folder}\")
    while(NOT EXISTS \"\${bw_path}\" AND NOT bw_path STREQUAL bw_stop)
      list(APPEND bw_created \"\${bw_path}\")
      get_filename_component(bw_path \"\${bw_path}\" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES bw_created)
  list(JOIN bw_created \"\\n\" bw_lines)
  file(WRITE \"\${bw_created_list}\" \"\${bw_lines}\\n\")
")

install(TARGETS brinewall RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(BW_BUILD_ASSETS)
  install(DIRECTORY ${BW_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brinewall)
  install(FILES ${BW_ASSET_DIR}/window_icon.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME ${BW_APP_ID}.png)
endif()
install(FILES ${CMAKE_BINARY_DIR}/install/${BW_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/install/${BW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DBW_BUILD_DIR=${CMAKE_BINARY_DIR} -DBW_DATA_FOLDER=${CMAKE_INSTALL_DATADIR}/brinewall
          -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/Uninstall.cmake
  COMMENT "Removing what the last install put in place")
