/*
 * Writes a whole WAV file in one pass: the sizes are worked out from the frame count first, so the
 * header needs no later patching, and the interleaved samples follow. A failed open or close ends
 * the program with status 1.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {
void put16(std::FILE* f, uint16_t v) {
    unsigned char b[2] = {static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}
void put32(std::FILE* f, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        unsigned char b = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
        std::fwrite(&b, 1, 1, f);
    }
}
// Clamping first keeps loud samples from wrapping round. 1.0 becomes 32767 and -1.0 becomes
// -32767.
int16_t toPcm(float x) {
    return static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
}
}  // namespace

// The left channel sets the frame count, so right must have at least as many samples.
void writeWav(const std::string& path, int rate, const std::vector<float>& left, const std::vector<float>* right) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    const uint16_t channels = right ? 2 : 1;
    const uint32_t frames = static_cast<uint32_t>(left.size());
    const uint32_t data_bytes = frames * channels * 2;
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own first 8 bytes: 36 more header bytes plus the data.
    put32(f, 36 + data_bytes);
    std::fwrite("WAVE", 1, 4, f);
    std::fwrite("fmt ", 1, 4, f);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, channels);
    put32(f, static_cast<uint32_t>(rate));
    // Bytes per second; 44100 Hz stereo gives 176400.
    put32(f, static_cast<uint32_t>(rate) * channels * 2);
    put16(f, static_cast<uint16_t>(channels * 2));
    put16(f, 16);
    std::fwrite("data", 1, 4, f);
    put32(f, data_bytes);
    std::vector<int16_t> pcm(static_cast<size_t>(frames) * channels);
    for (uint32_t i = 0; i < frames; ++i) {
        pcm[i * channels] = toPcm(left[i]);
        if (right) pcm[i * channels + 1] = toPcm((*right)[i]);
    }
    // WAV is little endian, as is every machine we build on.
    std::fwrite(pcm.data(), 2, pcm.size(), f);
    // Buffered data may reach the disk only here, so a full disk can show up as a failed close.
    if (std::fclose(f) != 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}
