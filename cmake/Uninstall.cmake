# Takes away what `cmake --install` put in place: every file of the install
# manifest, then the folders left empty that the install made (noted in
# install_created_folders.txt), and the game's own data folder once empty.
# Folders that held something before the install, or hold something now that
# the install did not put there, stay.
#   [DESTDIR=STAGING] cmake -DBW_BUILD_DIR=BUILD [-DBW_DATA_FOLDER=share/brinewall] -P cmake/Uninstall.cmake
# The manifest names the files without DESTDIR: an install into a staging
# folder is taken away with the same DESTDIR.
if(NOT BW_BUILD_DIR)
  message(FATAL_ERROR "Uninstall.cmake needs -DBW_BUILD_DIR=the build folder that was installed from")
endif()
set(manifest ${BW_BUILD_DIR}/install_manifest.txt)
if(NOT EXISTS ${manifest})
  message(FATAL_ERROR "Nothing to uninstall: ${manifest} is missing (install from ${BW_BUILD_DIR} first)")
endif()

file(STRINGS ${manifest} manifest_files)
set(installed_files)
foreach(file ${manifest_files})
  list(APPEND installed_files "$ENV{DESTDIR}${file}")
endforeach()
set(parents)
foreach(file ${installed_files})
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
  get_filename_component(parent "${file}" DIRECTORY)
  list(APPEND parents "${parent}")
endforeach()

# The folders inside the game's data folder are all the game's: remove the
# ones left empty, deepest first.
set(folders)
foreach(parent ${parents})
  if(BW_DATA_FOLDER AND parent MATCHES "/${BW_DATA_FOLDER}(/|$)")
    string(REGEX REPLACE "(/${BW_DATA_FOLDER}).*$" "\\1" data_root "${parent}")
    while(NOT parent STREQUAL data_root)
      list(APPEND folders "${parent}")
      get_filename_component(parent "${parent}" DIRECTORY)
    endwhile()
    list(APPEND folders "${data_root}")
  endif()
endforeach()
set(created_list ${BW_BUILD_DIR}/install_created_folders.txt)
if(EXISTS ${created_list})
  file(STRINGS ${created_list} created)
  list(APPEND folders ${created})
endif()
list(REMOVE_DUPLICATES folders)
# Longer paths are deeper: children go before their parents.
list(SORT folders ORDER DESCENDING)
foreach(folder ${folders})
  if(IS_DIRECTORY "${folder}")
    file(GLOB left "${folder}/*" "${folder}/.*")
    if(NOT left)
      message(STATUS "Removing ${folder}/")
      file(REMOVE_RECURSE "${folder}")
    endif()
  endif()
endforeach()
file(REMOVE ${created_list})
