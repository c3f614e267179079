# Lays out the site folder (cmake -P): the page's files, the module, the pack's parts, the
# fonts and the icons copied into SITE, the page written with its stage, its code to preload
# and its pack's first part, and the service worker written with the list of files, each with
# its SHA-256, and a version made from their contents, so any change to them is a new version.
#   -DSITE=... -DPAGE=... -DMODULE_DIR=... -DPARTS=... -DPACK_JSON=... -DFONTS=... -DICONS=...
# PARTS holds parts/ (each part named by its SHA-256) and first.txt, which names the first.

file(REMOVE_RECURSE "${SITE}")
file(MAKE_DIRECTORY "${SITE}/fonts")
file(GLOB page_files "${PAGE}/*.js" "${PAGE}/*.webmanifest")
file(COPY ${page_files} "${MODULE_DIR}/huruf.js" "${MODULE_DIR}/huruf.wasm" DESTINATION "${SITE}")

# The page: every module of its code preloaded (the entry first), so none waits for the one
# importing it, and the stage of the pack's content.json (the same run of the generator made
# it and the pack), which the start prompt is drawn on before the pack arrives. A stage that
# cannot be read is left out: the page then draws the prompt once the pack is loaded.
file(GLOB modules RELATIVE "${SITE}" "${SITE}/*.js")
list(FILTER modules EXCLUDE REGEX "^main\\.js$|_worker\\.js$")  # workers are no modules of the page
set(HURUF_MODULE_PRELOADS "<link rel=\"modulepreload\" href=\"main.js\">")
foreach(m ${modules})
  string(APPEND HURUF_MODULE_PRELOADS "\n<link rel=\"modulepreload\" href=\"${m}\">")
endforeach()
set(HURUF_STAGE "")
if(EXISTS "${PACK_JSON}")
  file(READ "${PACK_JSON}" json)
  string(JSON width ERROR_VARIABLE e1 GET "${json}" stage width)
  string(JSON height ERROR_VARIABLE e2 GET "${json}" stage height)
  string(JSON background ERROR_VARIABLE e3 GET "${json}" stage background)
  if(NOT e1 AND NOT e2 AND NOT e3 AND width MATCHES "^[0-9]+$" AND height MATCHES "^[0-9]+$"
     AND background MATCHES "^#[0-9A-Fa-f]+$")
    set(HURUF_STAGE "${width} ${height} ${background}")
  endif()
endif()
file(READ "${PARTS}/first.txt" HURUF_FIRST_PART)
string(STRIP "${HURUF_FIRST_PART}" HURUF_FIRST_PART)
configure_file("${PAGE}/index.html.in" "${SITE}/index.html" @ONLY)
file(COPY "${PARTS}/parts" DESTINATION "${SITE}")
file(GLOB fonts "${FONTS}/*.woff2")
file(COPY ${fonts} DESTINATION "${SITE}/fonts")
file(GLOB icons "${ICONS}/icon-*.png")
file(COPY ${icons} DESTINATION "${SITE}")

file(GLOB_RECURSE files RELATIVE "${SITE}" "${SITE}/*")
list(SORT files)
set(hashes "")
set(listed "")
foreach(f ${files})
  file(SHA256 "${SITE}/${f}" h)
  string(APPEND hashes "${f} ${h}\n")
  if(f STREQUAL "index.html")
    string(PREPEND listed "['./', '${h}']")  # the page is asked for by its folder
  else()
    string(APPEND listed ", ['${f}', '${h}']")
  endif()
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 HURUF_SITE_VERSION)
set(HURUF_SITE_FILES "${listed}")
configure_file("${PAGE}/sw.js.in" "${SITE}/sw.js" @ONLY)
