# Writes the header that names the pack the module is built with (cmake -P): the SHA-256 of
# the pack's first part (PARTS/first.txt names it), which holds the SHA-256 of every later
# part; the page's pack must have it for the module to run it. The header is rewritten only
# when the pack changed.
#   -DPARTS=... -DOUT=...

file(READ "${PARTS}/first.txt" first)
string(STRIP "${first}" first)
file(SHA256 "${PARTS}/${first}" HURUF_PACK_DIGEST)
file(CONFIGURE OUTPUT "${OUT}" CONTENT [=[#pragma once
// The SHA-256 of the first part of the pack this module was built with (platform/web/pack_digest.cmake).
inline constexpr char kBuiltPackDigest[] = "@HURUF_PACK_DIGEST@";
]=] @ONLY)
