/*
 * Parses the command line as pairs of flag and value. readHostFlags() walks the arguments, offers
 * each pair to the shared flags first and to the host's own reader only when those do not know it,
 * and stops at the first failure. What was read before a failure stays in the options, so they are
 * complete only when it returns true.
 */
#include "platform/host/host_options.h"

#include <map>

namespace huruf {

namespace {

// Looks the value up in the table; a value that is not there leaves `out` as it was and puts the
// reason in `error`.
template <class T>
FlagResult pick(const std::map<std::string, T>& choices, const std::string& flag, const std::string& value, T& out,
                std::string& error) {
    auto it = choices.find(value);
    if (it == choices.end()) {
        error = "bad value \"" + value + "\" for " + flag;
        return FlagResult::Bad;
    }
    out = it->second;
    return FlagResult::Taken;
}

FlagResult readHostFlag(const std::string& flag, const std::string& value, HostOptions& options,
                        std::string& error) {
    static const std::map<std::string, AdSupport> kSupport{{"full", AdSupport::Full},
                                                           {"unsupported", AdSupport::Unsupported},
                                                           {"no-interstitial", AdSupport::NoInterstitial},
                                                           {"setup-error", AdSupport::SetupError}};
    static const std::map<std::string, BannerHandover> kHandover{{"immediate", BannerHandover::Immediate},
                                                                 {"deferred", BannerHandover::Deferred}};
    if (flag == "--content") {
        options.content = value;
        return FlagResult::Taken;
    }
    if (flag != "--ads" && flag != "--banner-handover" && flag != "--interstitial") return FlagResult::NotMine;
    // Kept as typed, before the value is checked, with a space ahead of each flag: " --ads full
    // --interstitial hold".
    options.adFlags += " " + flag + " " + value;
    if (flag == "--ads") return pick(kSupport, flag, value, options.ads.support, error);
    if (flag == "--banner-handover") return pick(kHandover, flag, value, options.ads.handover, error);
    const auto outcome = loadOutcomeNamed(value);
    if (!outcome) {
        error = "bad value \"" + value + "\" for " + flag;
        return FlagResult::Bad;
    }
    options.ads.loads = *outcome;
    return FlagResult::Taken;
}

}  // namespace

bool readHostFlags(const std::vector<std::string>& args, HostOptions& options, const OwnFlags& own,
                   std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--headless") continue;
        // A last argument has no value to pair with; the message depends on whether it starts like
        // a flag.
        if (i + 1 >= args.size()) {
            error = flag.rfind("--", 0) == 0 ? "missing value for " + flag : "unexpected argument \"" + flag + "\"";
            return false;
        }
        // Whatever follows is the value, even when it starts with dashes, so "--ads --headless" is
        // a bad value and not a skipped flag.
        const std::string& value = args[++i];
        FlagResult result = readHostFlag(flag, value, options, error);
        if (result == FlagResult::NotMine) result = own(flag, value, error);
        if (result == FlagResult::NotMine) error = "unknown flag \"" + flag + "\"";
        if (result != FlagResult::Taken) return false;
    }
    return true;
}

}  // namespace huruf
