# Writes the header that names the pack the module is built with (cmake -P): the SHA-256 of
# the site's pack.bin, which the page's pack must have for the module to run it. The header
# is rewritten only when the pack changed.
#   -DPACK=... -DOUT=...

file(SHA256 "${PACK}" HURUF_PACK_DIGEST)
file(CONFIGURE OUTPUT "${OUT}" CONTENT [=[#pragma once
// The SHA-256 of the pack this module was built with (platform/web/pack_digest.cmake).
inline constexpr char kBuiltPackDigest[] = "@HURUF_PACK_DIGEST@";
]=] @ONLY)
