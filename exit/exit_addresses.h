#pragma once
// Where the exit panel fetches its tiles and which store page it opens, from the build
// settings CONTENT_SERVER and STORE_DEVELOPER_ID.

#include <string>
#include <string_view>

namespace huruf {

// The content server's scheme and host (and port), without a trailing slash.
std::string_view contentServer();
// The store's developer page of the maker: the developer id percent-encoded as the "id" query.
std::string storePageAddress();
// Percent-encodes everything but letters, digits and "-._~".
std::string percentEncoded(std::string_view text);

}  // namespace huruf
