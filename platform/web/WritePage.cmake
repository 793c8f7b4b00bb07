# Copies the page's files next to the program and writes the service worker
# with the list of files it keeps and a cache name made from their contents,
# so a new build replaces what a browser cached of the old one.
set(kept index.html page.js manifest.webmanifest icon-192.png icon-512.png brinewall.js brinewall.wasm brinewall.data)
foreach(file index.html page.js manifest.webmanifest)
  configure_file(${PAGE}/${file} ${OUT}/${file} COPYONLY)
endforeach()
set(hashes "")
foreach(file IN LISTS kept)
  file(SHA256 ${OUT}/${file} hash)
  string(APPEND hashes ${hash})
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 BW_PAGE_VERSION)
set(BW_PAGE_FILES "")
foreach(file IN LISTS kept)
  string(APPEND BW_PAGE_FILES "  './${file}',\n")
endforeach()
configure_file(${PAGE}/sw.js.in ${OUT}/sw.js @ONLY)
