#include "platform/browser/link_check.h"

#include <string>

namespace huruf {

namespace {

// The parts of an address (RFC 3986): "scheme://authority path ?query #fragment".
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isUnreserved(char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool isSubDelim(char c) { return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos; }

// Whether `text` is made of characters allowed by `allowed` and whole percent-escapes.
template <class Allowed>
bool madeOf(std::string_view text, Allowed allowed) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
            i += 2;
        } else if (!allowed(text[i])) {
            return false;
        }
    }
    return true;
}

bool isPathCharacter(char c) { return isUnreserved(c) || isSubDelim(c) || c == ':' || c == '@' || c == '/'; }
bool isQueryCharacter(char c) { return isPathCharacter(c) || c == '?'; }

// An IPv6 address or a future form in brackets: hex digits, dots and colons only.
bool isIpLiteral(std::string_view host) {
    if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
    const std::string_view inside = host.substr(1, host.size() - 2);
    if (inside.find(':') == std::string_view::npos) return false;
    for (char c : inside)
        if (!isHex(c) && c != ':' && c != '.') return false;
    return true;
}

// The host as written: a registered name or an IPv4 address (characters of a name either
// way), or an IP literal. Never empty.
bool isHost(std::string_view host) {
    if (host.empty()) return false;
    if (host.front() == '[') return isIpLiteral(host);
    return madeOf(host, [](char c) { return isUnreserved(c) || isSubDelim(c); });
}

bool isPort(std::string_view port) {
    if (port.size() > 5) return false;
    for (char c : port)
        if (!isDigit(c)) return false;
    return port.empty() || std::stoi(std::string(port)) <= 65535;
}

// "host[:port]" with no user information: an "@" would let a link show one host and open
// another ("http://example.org@evil.example/").
bool isAuthority(std::string_view authority) {
    if (authority.find('@') != std::string_view::npos) return false;
    std::string_view host = authority, port;
    const std::size_t bracket = authority.rfind(']');
    const std::size_t colon = authority.rfind(':');
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    return isHost(host) && isPort(port);
}

bool hasScheme(std::string_view url, std::string_view scheme) {
    if (url.size() < scheme.size() + 3) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (char(url[i] | 0x20) != scheme[i]) return false;
    return url.substr(scheme.size(), 3) == "://";
}

}  // namespace

bool isOpenableLink(std::string_view url) {
    constexpr std::size_t kMaxLength = 2048;
    if (url.empty() || url.size() > kMaxLength) return false;
    std::string_view rest;
    if (hasScheme(url, "https"))
        rest = url.substr(8);
    else if (hasScheme(url, "http"))
        rest = url.substr(7);
    else
        return false;
    const std::size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    if (!isAuthority(rest.substr(0, authorityEnd))) return false;
    rest = rest.substr(authorityEnd);
    const std::size_t hash = rest.find('#');
    const std::string_view fragment = hash == std::string_view::npos ? std::string_view() : rest.substr(hash + 1);
    rest = rest.substr(0, std::min(hash, rest.size()));
    const std::size_t question = rest.find('?');
    const std::string_view query = question == std::string_view::npos ? std::string_view() : rest.substr(question + 1);
    const std::string_view path = rest.substr(0, std::min(question, rest.size()));
    return madeOf(path, isPathCharacter) && madeOf(query, isQueryCharacter) && madeOf(fragment, isQueryCharacter);
}

}  // namespace huruf
