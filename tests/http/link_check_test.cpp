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
// A host a browser would first turn into another has none to show, though the link is as
// openable as before (the driver prints it as the app asks).
TEST(LinkCheck, TheHostIsTheOneTheBrowserReaches) {
    struct Row {
        const char* url;
        bool openable;
        const char* host;  // null: none to show
    } rows[] = {
        {"https://%65vil.example/", true, "evil.example"},
        {"https://EVIL.Example:8443/a", true, "evil.example"},
        {"https://evil%2Eexample/", true, "evil.example"},
        {"https://evil.example./", true, "evil.example."},
        {"http://127.0.0.1:8750/x", true, "127.0.0.1"},
        {"http://[::1]:8080/x", true, "[::1]"},
        {"http://[FE80::1]/", true, "[fe80::1]"},
        {"http://[::]/", true, "[::]"},
        {"http://[::ffff:127.0.0.1]/", true, "[::ffff:127.0.0.1]"},
        {"http://[1:2:3:4:5:6:7::]/", true, "[1:2:3:4:5:6:7::]"},
        // Brackets around what no browser reads as an IPv6 address: the card would show a
        // host that no tab can reach, so the link is not openable at all.
        {"http://[1:2:3]/", false, nullptr},
        {"http://[1::2::3]/", false, nullptr},
        {"http://[12345::1]/", false, nullptr},
        {"http://[1:2:3:4:5:6:7:8:9]/", false, nullptr},
        {"http://[1:2:3:4:5:6:7:8::]/", false, nullptr},
        {"http://[::1.2.3]/", false, nullptr},
        {"http://[::1.2.3.4:5]/", false, nullptr},
        {"http://[:1::]/", false, nullptr},
        {"https://my_host.example/", true, "my_host.example"},
        {"https://xn--exmple-cua.org/", true, "xn--exmple-cua.org"},
        {"http://1.example/", true, "1.example"},
        {"https://ex%C3%A4mple.org/", true, nullptr},  // a browser would reach its punycode
        {"https://evil.example%2F.good.org/", true, nullptr},
        {"https://good.org%40evil.example/", true, nullptr},
        {"https://a%00b.example/", true, nullptr},
        {"https://ex!ample.org/", true, nullptr},
        {"https://%2E/", true, nullptr},
        {"http://2130706433/", true, nullptr},  // read as 127.0.0.1
        {"http://0x7f.1/", true, nullptr},
        {"http://127.0.0.01/", true, nullptr},
        {"http://127.0.0.256/", true, nullptr},
        {"https://ex%zzample.org/", false, nullptr},
        {"javascript:alert(1)", false, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        const auto host = reachedHost(row.url);
        EXPECT_EQ(host.has_value(), row.host != nullptr);
        if (host && row.host) {
            EXPECT_EQ(*host, row.host);
        }
        EXPECT_EQ(isOpenableLink(row.url), row.openable);
    }
}

}  // namespace
}  // namespace huruf::test
