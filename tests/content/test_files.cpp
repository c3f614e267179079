/*
 * Makes test content in memory and on disk: WAV, PNG and JPEG files as byte strings, a reader over
 * a map of files, and temporary folders. The WAV is put together by hand from little-endian
 * numbers, while the pictures go through libpng and TurboJPEG and come out in one flat grey. The
 * byte strings can go into the reader's map or be written below a temporary folder. In the other
 * direction, a decoded sound is gathered into one vector of samples.
 */
#include "test_files.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>
#include <vector>

#include <png.h>
#include <turbojpeg.h>

#include "platform/content/sound_decoding.h"

namespace huruf::test {

namespace {

void put16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}

// Low half first, so 8000 (0x1F40) becomes the bytes 40 1F 00 00.
void put32(std::string& s, unsigned v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

void appendPng(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

}  // namespace

std::string makeWav(const WavParams& params) {
    std::string fmt;
    int blockAlign = params.channels * params.bits / 8;
    put16(fmt, static_cast<unsigned>(params.format));
    put16(fmt, static_cast<unsigned>(params.channels));
    put32(fmt, static_cast<unsigned>(params.sampleRate));
    put32(fmt, static_cast<unsigned>(params.sampleRate * blockAlign));
    put16(fmt, static_cast<unsigned>(blockAlign));
    put16(fmt, static_cast<unsigned>(params.bits));
    std::string body = "WAVE";
    body += "fmt ";
    put32(body, static_cast<unsigned>(fmt.size()));
    body += fmt;
    body += params.extraChunk;
    body += "data";
    put32(body, static_cast<unsigned>(params.data.size()));
    body += params.data;
    std::string wav = "RIFF";
    // The RIFF size counts from "WAVE" on. With 100 data bytes and no extra chunk it is 4 + 24 +
    // 108 = 136, and the whole string is 144 bytes long.
    put32(wav, static_cast<unsigned>(body.size()));
    return wav + body;
}

std::string makePng(int width, int height) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so this must stand before the writing calls.
    if (setjmp(png_jmpbuf(png))) throw std::runtime_error("could not write a test PNG");
    png_set_write_fn(png, &out, appendPng, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_GRAY,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(width), 0x80);
    for (int y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string makeJpeg(int width, int height) {
    const std::vector<unsigned char> grey(std::size_t(width) * std::size_t(height), 0x80);
    tjhandle handle = tjInitCompress();
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer TurboJPEG allocates the output itself, so it has to be released with
    // tjFree after the copy. Pitch 0 means rows without padding.
    const int failed = tjCompress2(handle, grey.data(), width, 0, height, TJPF_GRAY, &buffer, &size, TJSAMP_GRAY, 90, 0);
    tjDestroy(handle);
    if (failed) throw std::runtime_error("could not write a test JPEG");
    std::string out(reinterpret_cast<const char*>(buffer), size);
    tjFree(buffer);
    return out;
}

std::vector<std::int16_t> decodedSamples(const SoundAsset& sound) {
    std::vector<std::int16_t> pcm;
    content::decodeSound(sound, [&](std::span<const std::int16_t> block) {
        pcm.insert(pcm.end(), block.begin(), block.end());
        return true;
    });
    return pcm;
}

PackFileReader memoryReader(const std::map<std::string, std::string>& files) {
    // The map is captured by copy, so the reader may outlive the caller's map.
    return [files](const std::string& path) -> std::optional<std::string> {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
}

TempFolder::TempFolder() {
    std::random_device random;
    m_path = std::filesystem::temp_directory_path() / ("huruf-content-" + std::to_string(random()));
    std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder() {
    // With an error code a failed removal does not throw, which would end the program from a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void TempFolder::write(const std::string& relativePath, const std::string& bytes) const {
    std::filesystem::path file = m_path / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

}  // namespace huruf::test
