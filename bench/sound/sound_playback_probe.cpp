// Plays every sound of the default pack once through the window's sound output on SDL's
// dummy audio driver, one after another, and prints what that costs: the peak memory, the
// longest time a start held the caller (the frame loop, in the window), and how often the
// process's other threads wake while nothing sounds afterwards.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "app/default_pack.h"
#include "platform/player/sdl_sound_output.h"

namespace {

long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
    return -1;
}

// Context switches of every thread but the calling one: each is a wake-up.
long otherThreadsSwitches() {
    const std::string self = std::to_string(gettid());
    long total = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == self) continue;
        std::ifstream in(task.path() / "status");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                total += std::atol(line.c_str() + line.find(':') + 1);
    }
    return total;
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto pack = huruf::loadDefaultPack();
    const long loadedKb = statusKb("VmRSS:");
    huruf::SdlSoundOutput output(std::cerr, huruf::content::playbackChannels(*pack));
    double longestMs = 0;
    const auto all = std::chrono::steady_clock::now();
    std::uint64_t serial = 0;
    for (const auto& [id, sound] : pack->sounds) {
        const auto start = std::chrono::steady_clock::now();
        output.started(sound, {++serial, 1, &sound});
        longestMs = std::max(longestMs, msSince(start));
        // As the frame loop would: poll until the sound has started (or stays silent).
        while (output.waiting() > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto pollStart = std::chrono::steady_clock::now();
            output.poll();
            longestMs = std::max(longestMs, msSince(pollStart));
        }
        output.stoppedAll(1);
    }
    const double allMs = msSince(all);
    const long peakKb = statusKb("VmHWM:");
    // Anything still sounding ends, and the output closes an idle device when polled.
    for (int i = 0; i < 100 && output.deviceOpen(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        output.poll();
    }
    const long before = otherThreadsSwitches();
    std::this_thread::sleep_for(std::chrono::seconds(4));
    const long wakes = otherThreadsSwitches() - before;
    std::printf("sounds played: %zu in %.0f ms; longest hold of the caller: %.1f ms\n", pack->sounds.size(), allMs,
                longestMs);
    std::printf("memory: %.1f MB once loaded, peak %.1f MB\n", loadedKb / 1024.0, peakKb / 1024.0);
    std::printf("wake-ups of other threads while nothing sounds: %.1f a second\n", wakes / 4.0);
    return 0;
}
