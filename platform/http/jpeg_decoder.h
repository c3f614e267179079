#pragma once
// Decoding JPEG pictures from an untrusted source into RGBA pixels.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/http/http_client.h"

namespace huruf {

// The picture, or nothing with `error` set: not a JPEG, larger than `maxSide` in either
// direction (checked from the header, before any pixel is decoded), too many progressive
// scans, or broken data.
std::optional<Picture> decodeJpeg(std::span<const std::uint8_t> bytes, int maxSide, std::string& error);

}  // namespace huruf
