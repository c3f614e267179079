#include "platform/headless/headless_options.h"

#include <charconv>
#include <cstdint>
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

// A whole number in lo..hi, written in decimal digits only.
template <class T>
bool wholeNumber(const std::string& flag, const std::string& value, T lo, T hi, T& out, std::string& error) {
    T n = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (value.empty() || value[0] == '-' || value[0] == '+' || ec != std::errc() ||
        end != value.data() + value.size() || n < lo || n > hi) {
        error = "bad value \"" + value + "\" for " + flag + "; expected a whole number " + std::to_string(lo) + ".." +
                std::to_string(hi);
        return false;
    }
    out = n;
    return true;
}

constexpr std::int64_t kMaxMonkeyEvents = 100'000'000;

}  // namespace

std::optional<HeadlessOptions> parseHeadlessOptions(const std::vector<std::string>& args, std::string& error) {
    static const std::map<std::string, AdSupport> kSupport{{"full", AdSupport::Full},
                                                           {"unsupported", AdSupport::Unsupported},
                                                           {"no-interstitial", AdSupport::NoInterstitial},
                                                           {"setup-error", AdSupport::SetupError}};
    static const std::map<std::string, BannerHandover> kHandover{{"immediate", BannerHandover::Immediate},
                                                                 {"deferred", BannerHandover::Deferred}};

    HeadlessOptions options;
    bool scriptGiven = false, seedGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--headless") continue;
        if (i + 1 >= args.size()) {
            error = flag.rfind("--", 0) == 0 ? "missing value for " + flag : "unexpected argument \"" + flag + "\"";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        bool ok = true;
        if (flag == "--ads" || flag == "--banner-handover" || flag == "--interstitial")
            options.adFlags += " " + flag + " " + value;
        if (flag == "--content")
            options.content = value;
        else if (flag == "--script")
            options.script = value, scriptGiven = true;
        else if (flag == "--ads")
            ok = pick(kSupport, flag, value, options.ads.support, error);
        else if (flag == "--banner-handover")
            ok = pick(kHandover, flag, value, options.ads.handover, error);
        else if (flag == "--interstitial") {
            const auto outcome = loadOutcomeNamed(value);
            if (outcome) options.ads.loads = *outcome;
            else error = "bad value \"" + value + "\" for " + flag;
            ok = outcome.has_value();
        } else if (flag == "--monkey")
            ok = wholeNumber<std::int64_t>(flag, value, 0, kMaxMonkeyEvents, options.monkeyEvents.emplace(), error);
        else if (flag == "--seed")
            ok = wholeNumber<std::uint64_t>(flag, value, 0, UINT64_MAX, options.seed, error), seedGiven = true;
        else if (flag == "--replay")
            options.replay = value;
        else {
            error = "unknown flag \"" + flag + "\"";
            return std::nullopt;
        }
        if (!ok) return std::nullopt;
    }
    if (options.monkeyEvents && scriptGiven) {
        error = "--monkey plays its own events; it takes no --script";
        return std::nullopt;
    }
    if (!options.monkeyEvents && (seedGiven || options.replay)) {
        error = std::string(seedGiven ? "--seed" : "--replay") + " needs --monkey";
        return std::nullopt;
    }
    return options;
}

}  // namespace huruf
