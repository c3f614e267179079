#include "platform/browser/link_check.h"

#include <curl/curl.h>

#include <memory>
#include <string>

namespace huruf {

namespace {

// Letters, digits and the marks an address may carry as they stand; anything else (spaces,
// quotes, backslashes, backticks, angle brackets, pipes, braces, control and non-ASCII
// characters) must be percent-encoded in an address, and a link that has them raw is refused.
bool isAddressCharacter(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

struct UrlCloser {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

struct PartFree {
    void operator()(char* part) const { curl_free(part); }
};

std::string part(CURLU* url, CURLUPart which) {
    char* raw = nullptr;
    if (curl_url_get(url, which, &raw, 0) != CURLUE_OK) return {};
    std::unique_ptr<char, PartFree> owned(raw);
    return raw ? std::string(raw) : std::string();
}

}  // namespace

bool isOpenableLink(std::string_view url) {
    constexpr std::size_t kMaxLength = 2048;
    if (url.empty() || url.size() > kMaxLength) return false;
    for (char c : url)
        if (!isAddressCharacter(c)) return false;
    std::unique_ptr<CURLU, UrlCloser> parsed(curl_url());
    if (!parsed) return false;
    const std::string text(url);
    // No default scheme: "example.org" or "javascript:..." must not pass as an address.
    if (curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return false;
    const std::string scheme = part(parsed.get(), CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https") return false;
    // Written out in full, too, as "scheme://host...": the parser forgives missing slashes.
    std::string written(url.substr(0, scheme.size() + 3));
    for (char& c : written) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (written != scheme + "://") return false;
    return !part(parsed.get(), CURLUPART_HOST).empty();
}

}  // namespace huruf
