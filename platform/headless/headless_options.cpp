/*
 * Turns the arguments after --headless into a HeadlessOptions. readHostFlags walks the arguments
 * and offers flags to the driverFlag callback, which stores the driver's own and answers NotMine
 * for others. Combinations are judged only after the whole list is read, so the order of the flags
 * does not matter.
 */
#include "platform/headless/headless_options.h"

#include <charconv>
#include <cstdint>

namespace huruf {

namespace {

// A whole number in lo..hi, written in decimal digits only.
template <class T>
bool wholeNumber(const std::string& flag, const std::string& value, T lo, T hi, T& out, std::string& error) {
    // Parsed into a local, so `out` keeps its value on failure. The sign test is needed because
    // from_chars would take "-0" as 0 for a signed type, and the end test refuses "12x", where
    // parsing stops early.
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
    HeadlessOptions options;
    // The defaults "-" and 0 can also be given on the command line, so the values alone cannot
    // tell whether --script or --seed was there.
    bool scriptGiven = false, seedGiven = false;
    const auto driverFlag = [&](const std::string& flag, const std::string& value, std::string& problem) {
        bool ok = true;
        if (flag == "--script")
            options.script = value, scriptGiven = true;
        else if (flag == "--monkey")
            ok = wholeNumber<std::int64_t>(flag, value, 0, kMaxMonkeyEvents, options.monkeyEvents.emplace(), problem);
        else if (flag == "--seed")
            ok = wholeNumber<std::uint64_t>(flag, value, 0, UINT64_MAX, options.seed, problem), seedGiven = true;
        else if (flag == "--replay")
            options.replay = value;
        else if (flag == "--record") {
            if (value.empty()) problem = "--record needs a file to keep the record in";
            ok = !value.empty();
            if (ok) options.record = value;
        }
        else
            return FlagResult::NotMine;
        return ok ? FlagResult::Taken : FlagResult::Bad;
    };
    if (!readHostFlags(args, options, driverFlag, error)) return std::nullopt;
    // Tests whether the flag was given, not its number: `--monkey 0` is still a monkey run, and
    // still refuses a script.
    if (options.monkeyEvents && scriptGiven) {
        error = "--monkey plays its own events; it takes no --script";
        return std::nullopt;
    }
    if (options.monkeyEvents && options.record) {
        error = "--record keeps a scripted run's record; the monkey keeps none";
        return std::nullopt;
    }
    if (!options.monkeyEvents && (seedGiven || options.replay)) {
        error = std::string(seedGiven ? "--seed" : "--replay") + " needs --monkey";
        return std::nullopt;
    }
    return options;
}

}  // namespace huruf
