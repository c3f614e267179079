#include "platform/browser/link_check.h"

#include <algorithm>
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

// Four decimal parts of 0..255 without leading zeros: the one way of writing an IPv4
// address that every reader takes the same.
bool isDottedIpv4(std::string_view name) {
    int parts = 0;
    while (true) {
        const std::size_t dot = std::min(name.find('.'), name.size());
        const std::string_view part = name.substr(0, dot);
        if (part.empty() || part.size() > 3 || (part.size() > 1 && part[0] == '0')) return false;
        for (char c : part)
            if (!isDigit(c)) return false;
        if (std::stoi(std::string(part)) > 255 || ++parts > 4) return false;
        if (dot == name.size()) break;
        name = name.substr(dot + 1);
    }
    return parts == 4;
}

// An IPv6 address in brackets, as a browser reads one: eight groups of one to four hex
// digits, the last two of which may be a dotted IPv4 address, or fewer around one "::".
// Anything else in brackets (a future form, a group too many) no browser can reach.
bool isIpLiteral(std::string_view host) {
    if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
    std::string_view inside = host.substr(1, host.size() - 2);
    const std::size_t gap = inside.find("::");
    if (gap != std::string_view::npos && inside.find("::", gap + 1) != std::string_view::npos) return false;
    // The groups of one side of the gap (or of the whole, without one), counted into `groups`.
    int groups = 0;
    auto side = [&groups](std::string_view text, bool last) {
        if (text.empty()) return true;
        while (true) {
            const std::size_t colon = std::min(text.find(':'), text.size());
            const std::string_view group = text.substr(0, colon);
            if (last && colon == text.size() && group.find('.') != std::string_view::npos) {
                groups += 2;
                return isDottedIpv4(group);
            }
            if (group.empty() || group.size() > 4) return false;
            for (char c : group)
                if (!isHex(c)) return false;
            ++groups;
            if (colon == text.size()) return true;
            text = text.substr(colon + 1);
        }
    };
    if (gap == std::string_view::npos) return side(inside, true) && groups == 8;
    return side(inside.substr(0, gap), false) && side(inside.substr(gap + 2), true) && groups <= 7;
}

int hexValue(char c) { return isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

// A host's name as the browser reads it: percent escapes decoded, in lower case. Nothing
// when an escape is broken.
std::optional<std::string> decodedName(std::string_view host) {
    std::string out;
    for (std::size_t i = 0; i < host.size(); ++i) {
        char c = host[i];
        if (c == '%') {
            if (i + 2 >= host.size() || !isHex(host[i + 1]) || !isHex(host[i + 2])) return std::nullopt;
            c = char(hexValue(host[i + 1]) * 16 + hexValue(host[i + 2]));
            i += 2;
        }
        out += c >= 'A' && c <= 'Z' ? char(c | 0x20) : c;
    }
    return out;
}

// A decoded name of letters, digits, hyphens, underscores and dots. One whose last label starts with a
// digit is read by a browser as an address ("2130706433" is 127.0.0.1), so it must be one
// written plainly.
bool isPlainName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    for (char c : name)
        if (!isAlpha(c) && !isDigit(c) && c != '-' && c != '.' && c != '_') return false;
    std::string_view last = name.back() == '.' ? name.substr(0, name.size() - 1) : name;
    last = last.substr(last.rfind('.') == std::string_view::npos ? 0 : last.rfind('.') + 1);
    if (last.empty() || !isDigit(last.front())) return true;
    return isDottedIpv4(name.back() == '.' ? name.substr(0, name.size() - 1) : name);
}

// The host as written: a registered name or an IPv4 address (characters of a name either
// way), or an IP literal. Never empty.
bool isHost(std::string_view host) {
    if (host.empty()) return false;
    if (host.front() == '[') return isIpLiteral(host);
    return madeOf(host, [](char c) { return isUnreserved(c) || isSubDelim(c); });
}

// The host as the browser reaches it: a plain name or IPv4 address once decoded, or an IP
// literal. Nothing when it is neither.
std::optional<std::string> reachedHostOf(std::string_view host) {
    if (host.empty()) return std::nullopt;
    if (host.front() == '[') {
        if (!isIpLiteral(host)) return std::nullopt;
        std::string out(host);
        for (char& c : out) c = c >= 'A' && c <= 'Z' ? char(c | 0x20) : c;
        return out;
    }
    auto name = decodedName(host);
    if (!name || !isPlainName(*name)) return std::nullopt;
    return name;
}

bool isPort(std::string_view port) {
    if (port.size() > 5) return false;
    for (char c : port)
        if (!isDigit(c)) return false;
    return port.empty() || std::stoi(std::string(port)) <= 65535;
}

// "host[:port]" with no user information: an "@" would let a link show one host and open
// another ("http://example.org@evil.example/"). The host as written.
std::optional<std::string_view> authorityHost(std::string_view authority) {
    if (authority.find('@') != std::string_view::npos) return std::nullopt;
    std::string_view host = authority, port;
    const std::size_t bracket = authority.rfind(']');
    const std::size_t colon = authority.rfind(':');
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (!isPort(port) || !isHost(host)) return std::nullopt;
    return host;
}

bool hasScheme(std::string_view url, std::string_view scheme) {
    if (url.size() < scheme.size() + 3) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (char(url[i] | 0x20) != scheme[i]) return false;
    return url.substr(scheme.size(), 3) == "://";
}

// The host of an openable link, as written; nothing for a link that is not openable.
std::optional<std::string_view> openableHost(std::string_view url) {
    constexpr std::size_t kMaxLength = 2048;
    if (url.empty() || url.size() > kMaxLength) return std::nullopt;
    std::string_view rest;
    if (hasScheme(url, "https"))
        rest = url.substr(8);
    else if (hasScheme(url, "http"))
        rest = url.substr(7);
    else
        return std::nullopt;
    const std::size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    auto host = authorityHost(rest.substr(0, authorityEnd));
    if (!host) return std::nullopt;
    rest = rest.substr(authorityEnd);
    const std::size_t hash = rest.find('#');
    const std::string_view fragment = hash == std::string_view::npos ? std::string_view() : rest.substr(hash + 1);
    rest = rest.substr(0, std::min(hash, rest.size()));
    const std::size_t question = rest.find('?');
    const std::string_view query = question == std::string_view::npos ? std::string_view() : rest.substr(question + 1);
    const std::string_view path = rest.substr(0, std::min(question, rest.size()));
    if (!madeOf(path, isPathCharacter) || !madeOf(query, isQueryCharacter) || !madeOf(fragment, isQueryCharacter))
        return std::nullopt;
    return host;
}

}  // namespace

bool isOpenableLink(std::string_view url) { return openableHost(url).has_value(); }

std::optional<std::string> reachedHost(std::string_view url) {
    const auto host = openableHost(url);
    return host ? reachedHostOf(*host) : std::nullopt;
}

}  // namespace huruf
