// Turns recipes into samples.
#pragma once

#include <cstdint>
#include <vector>

#include "Dsp.h"
#include "Recipe.h"

namespace soundgen {

constexpr double kSampleRate = 44100.0;

/// One played note: what an instrument (or a whole effect) is asked to sound.
struct NoteContext {
    double frequency = 1.0;  // multiplies the layers' pitch curves; 1 for effects, which speak in Hz
    double gate = 0.0;       // seconds the note is held
    double velocity = 1.0;
    double loopTime = 0.0;  // where the note starts on the music's clock, for slow filter sweeps
    std::uint64_t seed = 0;
};

/// Seconds from a note's start until the last of its layers has died away.
double voiceLength(const std::vector<Layer>& layers, const NoteContext& note);

/// Mixes all layers of one note, each at its own delay and repeats, into
/// `target` from sample `at` on. With `loop` the note wraps past the end of
/// the target to its start; otherwise the target must be long enough.
void addVoice(const std::vector<Layer>& layers, const NoteContext& note, Stereo& target, std::size_t at, bool loop,
              double rate = kSampleRate);

/// A finished effect: mixed, roomed, trimmed, faded and peak-normalised. Mono
/// recipes come back with the same samples in both channels.
Stereo renderEffect(const EffectRecipe& recipe, double rate = kSampleRate);

/// A finished music loop whose last sample leads straight into its first:
/// every note, echo and reverb tail that runs past the end wraps to the start.
Stereo renderMusic(const MusicRecipe& recipe, double rate = kSampleRate);

}  // namespace soundgen
