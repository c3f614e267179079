#include "platform/headless/headless_options.h"

#include <map>

namespace huruf {

namespace {

template <class T>
bool pick(const std::map<std::string, T>& choices, const std::string& flag, const std::string& value, T& out,
          std::string& error) {
    auto it = choices.find(value);
    if (it == choices.end()) {
        error = "bad value \"" + value + "\" for " + flag;
        return false;
    }
    out = it->second;
    return true;
}

}  // namespace

std::optional<HeadlessOptions> parseHeadlessOptions(const std::vector<std::string>& args, std::string& error) {
    static const std::map<std::string, AdSupport> kSupport{{"full", AdSupport::Full},
                                                           {"unsupported", AdSupport::Unsupported},
                                                           {"no-interstitial", AdSupport::NoInterstitial},
                                                           {"setup-error", AdSupport::SetupError}};
    static const std::map<std::string, BannerHandover> kHandover{{"immediate", BannerHandover::Immediate},
                                                                 {"deferred", BannerHandover::Deferred}};

    HeadlessOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--headless") continue;
        if (i + 1 >= args.size()) {
            error = flag.rfind("--", 0) == 0 ? "missing value for " + flag : "unexpected argument \"" + flag + "\"";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        bool ok = true;
        if (flag == "--content")
            options.content = value;
        else if (flag == "--script")
            options.script = value;
        else if (flag == "--ads")
            ok = pick(kSupport, flag, value, options.ads.support, error);
        else if (flag == "--banner-handover")
            ok = pick(kHandover, flag, value, options.ads.handover, error);
        else if (flag == "--interstitial") {
            const auto outcome = loadOutcomeNamed(value);
            if (outcome) options.ads.loads = *outcome;
            else error = "bad value \"" + value + "\" for " + flag;
            ok = outcome.has_value();
        }
        else {
            error = "unknown flag \"" + flag + "\"";
            return std::nullopt;
        }
        if (!ok) return std::nullopt;
    }
    return options;
}

}  // namespace huruf
