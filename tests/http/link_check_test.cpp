// Which links are handed to the system browser: http and https addresses with a host as
// written, and nothing that could be read as anything else.

#include <gtest/gtest.h>

#include "platform/browser/link_check.h"

namespace huruf::test {
namespace {

TEST(LinkCheck, OpensOnlyHttpAndHttpsAddressesWithAHost) {
    struct Row {
        const char* url;
        bool openable;
    } rows[] = {
        {"https://example.org/apps/1", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/a?b=c&d=e#f", true},
        {"https://play.google.com/store/apps/developer?id=Huruf%20Apps", true},
        {"http://127.0.0.1:8750/drive/1.txt", true},
        {"", false},
        {"example.org", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"ftp://example.org/", false},
        {"mailto:a@example.org", false},
        {"https://", false},
        {"https:example.org", false},
        {"https:/example.org", false},
        {"https://example.org/a b", false},
        {" https://example.org/", false},
        {"https://example.org/\nrm -rf /", false},
        {"https://example.org/`reboot`", false},
        {"https://example.org/|cat", false},
        {"https://example.org/\"x", false},
        {"https://example.org/<x>", false},
        {"https://example.org/a\\b", false},
        {"https://example.org/{x}", false},
        {"https://exämple.org/", false},
        // The host as written: never empty, never after user information.
        {"http:///etc/passwd", false},
        {"http://:80/", false},
        {"http://example.org@evil.example/", false},
        {"http://user:pass@host/x", false},
        {"http://@host/", false},
        {"http://host/a@b", true},
        // Ports, IP literals and escapes.
        {"http://host:8080/", true},
        {"http://host:/", true},
        {"http://host:65536/", false},
        {"http://host:8o/", false},
        {"http://[::1]:8080/x", true},
        {"http://[::1/x", false},
        {"http://[v1.x]/", false},
        {"https://example.org/%E2%80%AE", true},
        {"https://example.org/%zz", false},
        {"https://example.org/100%", false},
        {"https://example.org/a[1]", false},
        {"https://example.org/?q=a/b?c#frag/x?y", true},
        {"https://example.org/#a#b", false},
        {"https://exa%6Dple.org/", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        EXPECT_EQ(isOpenableLink(row.url), row.openable);
    }
    EXPECT_FALSE(isOpenableLink("https://example.org/" + std::string(3000, 'a')));
}

// The host a person is shown is the one the browser reaches: escapes decoded, lower case.
// A host a browser would first turn into another is refused.
TEST(LinkCheck, TheHostIsTheOneTheBrowserReaches) {
    struct Row {
        const char* url;
        const char* host;  // null: refused
    } rows[] = {
        {"https://%65vil.example/", "evil.example"},
        {"https://EVIL.Example:8443/a", "evil.example"},
        {"https://evil%2Eexample/", "evil.example"},
        {"https://evil.example./", "evil.example."},
        {"http://127.0.0.1:8750/x", "127.0.0.1"},
        {"http://[::1]:8080/x", "[::1]"},
        {"http://[FE80::1]/", "[fe80::1]"},
        {"https://my_host.example/", "my_host.example"},
        {"https://xn--exmple-cua.org/", "xn--exmple-cua.org"},
        {"https://ex%C3%A4mple.org/", nullptr},     // a browser would reach its punycode
        {"https://evil.example%2F.good.org/", nullptr},
        {"https://good.org%40evil.example/", nullptr},
        {"https://a%00b.example/", nullptr},
        {"https://ex%zzample.org/", nullptr},
        {"https://ex!ample.org/", nullptr},
        {"https://%2E/", nullptr},
        {"http://2130706433/", nullptr},             // read as 127.0.0.1
        {"http://0x7f.1/", nullptr},
        {"http://127.0.0.01/", nullptr},
        {"http://127.0.0.256/", nullptr},
        {"http://1.example/", "1.example"},
        {"javascript:alert(1)", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        const auto host = reachedHost(row.url);
        EXPECT_EQ(host.has_value(), row.host != nullptr);
        if (host && row.host) EXPECT_EQ(*host, row.host);
        EXPECT_EQ(isOpenableLink(row.url), row.host != nullptr);
    }
}

}  // namespace
}  // namespace huruf::test
