/*
 * Builds the exit panel's addresses from two build-time macros, escaping the developer id so that
 * it cannot break the query.
 */
#include "exit/exit_addresses.h"

namespace huruf {

std::string_view contentServer() { return HURUF_CONTENT_SERVER; }

std::string storePageAddress() {
    return "https://play.google.com/store/apps/developer?id=" + percentEncoded(HURUF_STORE_DEVELOPER_ID);
}

std::string percentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // A plain char may be negative, which would spoil the table index below. A space, 0x20,
        // becomes "%20".
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

}  // namespace huruf
