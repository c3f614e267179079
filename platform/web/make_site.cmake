# Lays out the site folder (cmake -P): the page's files, the module, the pack, the fonts and
# the icons copied into SITE, and the service worker written with the list of files and a
# version made from their contents, so any change to them is a new version.
#   -DSITE=... -DPAGE=... -DMODULE_DIR=... -DPACK=... -DFONTS=... -DICONS=...

file(REMOVE_RECURSE "${SITE}")
file(MAKE_DIRECTORY "${SITE}/fonts")
file(GLOB page_files "${PAGE}/*.js" "${PAGE}/*.html" "${PAGE}/*.webmanifest")
file(COPY ${page_files} "${MODULE_DIR}/huruf.js" "${MODULE_DIR}/huruf.wasm" DESTINATION "${SITE}")
file(COPY_FILE "${PACK}" "${SITE}/pack.bin")
file(GLOB fonts "${FONTS}/*.woff2")
file(COPY ${fonts} DESTINATION "${SITE}/fonts")
file(GLOB icons "${ICONS}/icon-*.png")
file(COPY ${icons} DESTINATION "${SITE}")

file(GLOB_RECURSE files RELATIVE "${SITE}" "${SITE}/*")
list(SORT files)
set(hashes "")
set(listed "'./'")
foreach(f ${files})
  file(SHA256 "${SITE}/${f}" h)
  string(APPEND hashes "${f} ${h}\n")
  if(NOT f STREQUAL "index.html")
    string(APPEND listed ", '${f}'")
  endif()
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 HURUF_SITE_VERSION)
set(HURUF_SITE_FILES "${listed}")
configure_file("${PAGE}/sw.js.in" "${SITE}/sw.js" @ONLY)
