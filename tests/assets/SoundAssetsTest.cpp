// Checks the generated sounds as the game will hear them: every file the
// sound manager names decodes, effects are short, loud enough and free of
// clicks at their edges, weapon sounds grow with the turret level, and the
// two music loops are long and join end to start without a jump.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "AssetTestSupport.h"

namespace {

enum class Kind { Effect, Loop };

struct SoundCase {
    const char* name;
    Kind kind;
};

const SoundCase kSounds[] = {
    {"btn_onPress_2", Kind::Effect},
    {"bad_action", Kind::Effect},
    {"level_gui_onPress_2", Kind::Effect},
    {"turret_slot_select", Kind::Effect},
    {"turret_select", Kind::Effect},
    {"turret_deploy", Kind::Effect},
    {"turret_displace", Kind::Effect},
    {"level_complete", Kind::Effect},
    {"level_failed", Kind::Effect},
    {"exp_1_1", Kind::Effect},
    {"exp_1_2", Kind::Effect},
    {"exp_1_3", Kind::Effect},
    {"small_exp_1_1", Kind::Effect},
    {"small_exp_1_2", Kind::Effect},
    {"small_exp_1_3", Kind::Effect},
    {"small_exp_1_4", Kind::Effect},
    {"laser_1_1", Kind::Effect},
    {"laser_1_2", Kind::Effect},
    {"laser_2_1", Kind::Effect},
    {"laser_2_2", Kind::Effect},
    {"laser_3_1", Kind::Effect},
    {"laser_3_2", Kind::Effect},
    {"plasma_1", Kind::Effect},
    {"plasma_2", Kind::Effect},
    {"plasma_3", Kind::Effect},
    {"rocket_1", Kind::Effect},
    {"rocket_2", Kind::Effect},
    {"rocket_3", Kind::Effect},
    {"ray_1", Kind::Effect},
    {"ray_2", Kind::Effect},
    {"ray_3", Kind::Effect},
    {"flak_1", Kind::Effect},
    {"flak_2", Kind::Effect},
    {"flak_3", Kind::Effect},
    {"freeze_1", Kind::Effect},
    {"freeze_2", Kind::Effect},
    {"freeze_3", Kind::Effect},
    {"music_menu", Kind::Loop},
    {"music_level", Kind::Loop},
};

// Readable names for the cases in test failure messages.
void PrintTo(const SoundCase& sound, std::ostream* out) {
    *out << sound.name;
}

std::string soundPath(const std::string& name) {
    return asset_test::assetPath("sound/" + name + ".ogg");
}

/// A whole file decoded to interleaved samples in [-1, 1].
struct Decoded {
    std::string error;  // empty when the file decoded from start to end
    int channels = 0;
    long rate = 0;
    double reportedSeconds = 0.0;
    long long reportedFrames = 0;
    std::vector<float> samples;

    long long frames() const { return channels > 0 ? static_cast<long long>(samples.size()) / channels : 0; }
    double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0.0; }
    float at(long long frame, int channel) const {
        return samples[static_cast<std::size_t>(frame * channels + channel)];
    }
};

Decoded decode(const std::string& path) {
    Decoded out;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        out.error = "not an Ogg Vorbis file";
        return out;
    }
    vorbis_info* info = ov_info(&file, -1);
    out.channels = info->channels;
    out.rate = info->rate;
    out.reportedSeconds = ov_time_total(&file, -1);
    out.reportedFrames = ov_pcm_total(&file, -1);
    char buffer[8192];
    int section = 0;
    for (;;) {
        long got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            out.error = "decoding failed with code " + std::to_string(got);
            break;
        }
        for (long i = 0; i + 1 < got; i += 2) {
            auto lo = static_cast<unsigned char>(buffer[i]);
            auto hi = static_cast<unsigned char>(buffer[i + 1]);
            auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
            out.samples.push_back(static_cast<float>(value) / 32768.0f);
        }
    }
    ov_clear(&file);
    return out;
}

double peakOf(const Decoded& sound) {
    double peak = 0.0;
    for (float s : sound.samples) {
        peak = std::max(peak, static_cast<double>(std::abs(s)));
    }
    return peak;
}

double toDb(double gain) {
    return 20.0 * std::log10(std::max(gain, 1e-9));
}

/// Loudness (RMS, dBFS) of `frames` frames starting at `first`, all channels.
double rmsDb(const Decoded& sound, long long first, long long frames) {
    double sum = 0.0;
    for (long long f = first; f < first + frames; ++f) {
        for (int c = 0; c < sound.channels; ++c) {
            double s = sound.at(f, c);
            sum += s * s;
        }
    }
    return toDb(std::sqrt(sum / static_cast<double>(frames * sound.channels)));
}

/// The largest step between neighbouring samples of one channel in [first, first + frames).
double largestStep(const Decoded& sound, int channel, long long first, long long frames) {
    double step = 0.0;
    for (long long f = first + 1; f < first + frames; ++f) {
        step = std::max(step, static_cast<double>(std::abs(sound.at(f, channel) - sound.at(f - 1, channel))));
    }
    return step;
}

std::string caseName(const testing::TestParamInfo<SoundCase>& info) {
    return info.param.name;
}

class EverySound : public testing::TestWithParam<SoundCase> {};

TEST_P(EverySound, DecodesFromStartToEnd) {
    const std::string path = soundPath(GetParam().name);
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    Decoded sound = decode(path);
    ASSERT_TRUE(sound.error.empty()) << path << ": " << sound.error;
    EXPECT_EQ(sound.rate, 44100);
    EXPECT_TRUE(sound.channels == 1 || sound.channels == 2) << sound.channels << " channels";
    // The decoder hands out exactly the samples the stream announces.
    EXPECT_EQ(sound.frames(), sound.reportedFrames);
    EXPECT_NEAR(sound.seconds(), sound.reportedSeconds, 0.01);
    EXPECT_GT(toDb(peakOf(sound)), -6.0) << "too quiet or silent";
}

INSTANTIATE_TEST_SUITE_P(Sounds, EverySound, testing::ValuesIn(kSounds), caseName);

std::vector<SoundCase> casesOf(Kind kind) {
    std::vector<SoundCase> out;
    for (const SoundCase& c : kSounds) {
        if (c.kind == kind) {
            out.push_back(c);
        }
    }
    return out;
}

class Effect : public testing::TestWithParam<SoundCase> {};

TEST_P(Effect, IsShortPeakNormalisedAndClickFree) {
    Decoded sound = decode(soundPath(GetParam().name));
    ASSERT_TRUE(sound.error.empty()) << sound.error;
    ASSERT_GT(sound.frames(), 0);
    EXPECT_GT(sound.seconds(), 0.05);
    EXPECT_LT(sound.seconds(), 3.0);

    // Normalised to about -1 dBFS, with room for the codec's overshoot but none for clipping.
    double peak = toDb(peakOf(sound));
    EXPECT_GT(peak, -2.5);
    EXPECT_LT(peak, -0.05);

    // The sound starts from silence and dies away into it: no channel may
    // open or close on a step. The first half millisecond and the last five
    // stay near zero.
    const long long opening = sound.rate / 2000;
    const long long closing = sound.rate / 200;
    for (int c = 0; c < sound.channels; ++c) {
        double start = 0.0, end = 0.0;
        for (long long f = 0; f < opening; ++f) {
            start = std::max(start, static_cast<double>(std::abs(sound.at(f, c))));
        }
        for (long long f = sound.frames() - closing; f < sound.frames(); ++f) {
            end = std::max(end, static_cast<double>(std::abs(sound.at(f, c))));
        }
        EXPECT_LT(start, 0.01) << "channel " << c << " opens on a step";
        EXPECT_LT(end, 0.01) << "channel " << c << " is cut off";
    }
}

INSTANTIATE_TEST_SUITE_P(Sounds, Effect, testing::ValuesIn(casesOf(Kind::Effect)), caseName);

class MusicLoop : public testing::TestWithParam<SoundCase> {};

TEST_P(MusicLoop, IsLongStereoAndSeamless) {
    Decoded sound = decode(soundPath(GetParam().name));
    ASSERT_TRUE(sound.error.empty()) << sound.error;
    EXPECT_EQ(sound.channels, 2);
    EXPECT_GE(sound.seconds(), 60.0);
    ASSERT_GT(sound.frames(), sound.rate);

    // Across the loop point (last sample, then the first again) no channel
    // may jump further than the music itself moves between neighbouring
    // samples just before and after it, with a small allowance for the codec.
    const long long window = 64;
    const long long last = sound.frames() - 1;
    for (int c = 0; c < sound.channels; ++c) {
        double jump = std::abs(sound.at(0, c) - sound.at(last, c));
        double local = std::max(largestStep(sound, c, 0, window), largestStep(sound, c, last - window + 1, window));
        EXPECT_LE(jump, 1.5 * local + 0.01) << "channel " << c << ": jump " << jump << ", local steps up to " << local;
    }

    // The first time the game plays a loop it starts it from silence, so
    // the file opens near a zero crossing.
    for (int c = 0; c < sound.channels; ++c) {
        EXPECT_LT(std::abs(sound.at(0, c)), 0.02) << "channel " << c << " opens on a step";
    }

    // The end does not fade away (nor the start fade in): the half seconds
    // on both sides of the loop point are both clearly audible and of like loudness.
    const long long half = sound.rate / 2;
    double head = rmsDb(sound, 0, half);
    double tail = rmsDb(sound, sound.frames() - half, half);
    EXPECT_GT(head, -40.0);
    EXPECT_GT(tail, -40.0);
    EXPECT_NEAR(head, tail, 12.0);
}

INSTANTIATE_TEST_SUITE_P(Sounds, MusicLoop, testing::ValuesIn(casesOf(Kind::Loop)), caseName);

// A turret's shot sounds heavier as it is upgraded; among other things each
// level's sound lasts longer than the one below.
struct WeaponCase {
    const char* family;
    const char* levels[3];
};

const WeaponCase kWeapons[] = {
    {"laser_first", {"laser_1_1", "laser_2_1", "laser_3_1"}},
    {"laser_second", {"laser_1_2", "laser_2_2", "laser_3_2"}},
    {"plasma", {"plasma_1", "plasma_2", "plasma_3"}},
    {"rocket", {"rocket_1", "rocket_2", "rocket_3"}},
    {"ray", {"ray_1", "ray_2", "ray_3"}},
    {"flak", {"flak_1", "flak_2", "flak_3"}},
    {"freeze", {"freeze_1", "freeze_2", "freeze_3"}},
};

void PrintTo(const WeaponCase& weapon, std::ostream* out) {
    *out << weapon.family;
}

class WeaponLevels : public testing::TestWithParam<WeaponCase> {};

TEST_P(WeaponLevels, LastLongerAsTheLevelRises) {
    double previous = 0.0;
    for (const char* name : GetParam().levels) {
        Decoded sound = decode(soundPath(name));
        ASSERT_TRUE(sound.error.empty()) << name << ": " << sound.error;
        EXPECT_GT(sound.seconds(), previous) << name;
        previous = sound.seconds();
    }
}

std::string weaponName(const testing::TestParamInfo<WeaponCase>& info) {
    return info.param.family;
}

INSTANTIATE_TEST_SUITE_P(Sounds, WeaponLevels, testing::ValuesIn(kWeapons), weaponName);

}  // namespace
