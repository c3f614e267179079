# The libraries of the web build, built with emcc by scripts/web-deps into one prefix, as the
# imported targets the native build gets from find_package and pkg-config, so the platform's
# folders link them unchanged.

set(HURUF_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Libraries built for the web")
if(NOT EXISTS "${HURUF_WEB_DEPS}/.complete" OR NOT EXISTS "${HURUF_WEB_DEPS}/.opusfile")
  message(FATAL_ERROR "The web build's libraries are missing: run scripts/setup web")
endif()

# huruf_web_library(TARGET FILE [LINKS...]): a static library of the prefix as TARGET.
function(huruf_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION "${HURUF_WEB_DEPS}/lib/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${HURUF_WEB_DEPS}/include"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

huruf_web_library(ZLIB::ZLIB libz.a)
huruf_web_library(PNG::PNG libpng16.a ZLIB::ZLIB)
huruf_web_library(JPEG::JPEG libjpeg.a)
huruf_web_library(huruf_web_ogg libogg.a)
# No libvorbis: the page's module decodes no Ogg Vorbis (platform/content/CMakeLists.txt).
huruf_web_library(PkgConfig::TURBOJPEG libturbojpeg.a)
huruf_web_library(huruf_web_opus libopus.a)
huruf_web_library(PkgConfig::OPUSFILE libopusfile.a huruf_web_opus huruf_web_ogg)
# opusfile.h includes opus's headers by their bare names, as its pkg-config file allows.
set_property(TARGET PkgConfig::OPUSFILE APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${HURUF_WEB_DEPS}/include/opus")

# nlohmann-json is headers only: Debian's, seen through a folder that holds nothing else, so
# no other system header can reach emcc's own.
set(nlohmann_view "${PROJECT_BINARY_DIR}/nlohmann_include")
file(MAKE_DIRECTORY "${nlohmann_view}")
file(CREATE_LINK /usr/include/nlohmann "${nlohmann_view}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${nlohmann_view}")

# No threads on the web: the loader runs its work on the one thread it has.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Exceptions as WebAssembly's own (smaller and faster to start than emulated ones).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Every first visit fetches the module before the app is ready: it is built for size and
# optimised across its libraries when linked (-Oz -flto: 481 -> 409 KB gzip, against -O3).
set(CMAKE_C_FLAGS_RELEASE "-Oz -flto -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -flto -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-Oz -flto")
