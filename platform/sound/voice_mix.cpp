/*
 * Adds the voices' next samples into one output block, advances each position and removes finished
 * voices, with a plain copy when there is just one.
 */
#include "platform/sound/voice_mix.h"

#include <algorithm>
#include <cstring>

namespace huruf {

bool mixVoices(std::vector<Voice>& voices, std::int16_t* out, std::size_t count) {
    if (voices.size() == 1) {
        // One voice, the usual case while a lesson narrates: a copy.
        Voice& v = voices.front();
        // The inner min keeps the unsigned subtraction from wrapping when `at` lies past the end.
        // With 1000 values, `at` 800 and count 512, n is 200 and the other 312 become silence.
        const std::size_t n = std::min(count, v.samples->samples.size() - std::min(v.at, v.samples->samples.size()));
        if (n > 0) std::memcpy(out, v.samples->samples.data() + v.at, n * sizeof(std::int16_t));
        std::memset(out + n, 0, (count - n) * sizeof(std::int16_t));
        v.at += n;
    } else {
        std::memset(out, 0, count * sizeof(std::int16_t));
        for (Voice& v : voices) {
            const std::vector<std::int16_t>& s = v.samples->samples;
            const std::size_t n = std::min(count, s.size() - std::min(v.at, s.size()));
            // Clipping follows each addition, so voice order can matter: 30000 + 10000 clips to
            // 32767, and adding -10000 then gives 22767, not 30000.
            for (std::size_t i = 0; i < n; ++i)
                out[i] = std::int16_t(std::clamp(int(out[i]) + int(s[v.at + i]), -32768, 32767));
            v.at += n;
        }
    }
    return std::erase_if(voices, [](const Voice& v) { return v.at >= v.samples->samples.size(); }) > 0;
}

}  // namespace huruf
