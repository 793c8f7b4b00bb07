// soundgen: renders one sound recipe into a WAV file (32-bit float), which
// the build then encodes to Ogg Vorbis.
//
//   soundgen <recipe> <output.wav>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "Recipe.h"
#include "Render.h"

namespace {

// The whole recipe is read into memory, parsed, rendered by the branch matching its kind, and
// written out in a single call. The put helpers append little-endian fields to a string, so the
// file's byte order doesn't depend on the host. Failures end up in main, which turns them into a
// message and a nonzero exit code.
void put32(std::string& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>(v >> shift));
    }
}

void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v));
    out.push_back(static_cast<char>(v >> 8));
}

void putFloat(std::string& out, float f) {
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof f);
    // Copies the bit pattern unchanged; a cast would convert the value instead, turning 1.0f into
    // 1 rather than 0x3F800000.
    std::memcpy(&bits, &f, sizeof f);
    put32(out, bits);
}

bool writeWav(const std::string& path, const soundgen::Stereo& sound, int channels, int rate) {
    auto frames = static_cast<std::uint32_t>(sound.size());
    std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 4u;
    std::string bytes = "RIFF";
    bytes.reserve(64 + dataBytes);
    // Counts what follows this field: the WAVE tag, then the fmt and data chunks with their 8-byte
    // headers. One stereo frame has 8 data bytes, giving 4 + 26 + 16 = 46.
    put32(bytes, 4 + (8 + 18) + (8 + dataBytes));
    bytes += "WAVEfmt ";
    put32(bytes, 18);
    put16(bytes, 3);  // IEEE float
    put16(bytes, static_cast<std::uint16_t>(channels));
    put32(bytes, static_cast<std::uint32_t>(rate));
    put32(bytes, static_cast<std::uint32_t>(rate * channels * 4));
    put16(bytes, static_cast<std::uint16_t>(channels * 4));
    put16(bytes, 32);
    put16(bytes, 0);  // no extension
    bytes += "data";
    put32(bytes, dataBytes);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        putFloat(bytes, sound.left[i]);
        // Frames are interleaved left then right; mono output takes the left channel alone.
        if (channels == 2) {
            putFloat(bytes, sound.right[i]);
        }
    }
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also lands here: the stream is already in a failed state, so the write does
    // nothing.
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: soundgen <recipe> <output.wav>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "soundgen: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        soundgen::Recipe recipe = soundgen::parseRecipe(text.str());
        soundgen::Stereo sound;
        int channels = 2;
        if (auto* effect = std::get_if<soundgen::EffectRecipe>(&recipe)) {
            sound = soundgen::renderEffect(*effect);
            // Music stays at two channels, while an effect's recipe picks its own count.
            channels = effect->channels;
        } else {
            sound = soundgen::renderMusic(std::get<soundgen::MusicRecipe>(recipe));
        }
        if (!writeWav(argv[2], sound, channels, static_cast<int>(soundgen::kSampleRate))) {
            std::cerr << "soundgen: cannot write " << argv[2] << "\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << argv[1] << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
