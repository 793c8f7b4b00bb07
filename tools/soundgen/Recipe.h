// What a sound recipe says, once read from its text file. A recipe is either
// an effect (a few layers of oscillators, noise and bubbles mixed into one
// short sound) or a music loop (instruments playing step patterns over a
// chord progression, rendered so that the end flows into the start).
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Dsp.h"

namespace soundgen {

/// A curve through (time, value) points. Before the first point it holds the
/// first value and after the last point the last value. Logarithmic curves
/// (pitches, cutoffs) glide evenly in octaves rather than in hertz.
struct Envelope {
    std::vector<std::pair<double, double>> points;
    bool logarithmic = false;

    static Envelope constant(double value, bool logarithmic = false) { return Envelope{{{0.0, value}}, logarithmic}; }

    double at(double t) const;
    double lastTime() const { return points.empty() ? 0.0 : points.back().first; }
    double lastValue() const { return points.empty() ? 0.0 : points.back().second; }
    bool varies() const { return points.size() > 1; }
};

struct Filter {
    FilterMode mode = FilterMode::Low;
    Envelope cutoff = Envelope::constant(1000.0, true);
    double q = 0.707;
    double keytrack = 0.0;   // 1 makes the cutoff follow the note's pitch fully
    double lfoPeriod = 0.0;  // seconds; the sweep runs on loop time, not note time
    double lfoDepth = 0.0;   // octaves up and down
    int stages = 1;          // 2 for a steeper slope
};

struct Adsr {
    double attack = 0.01;
    double decay = 0.1;
    double sustain = 1.0;
    double release = 0.1;
};

struct BubbleCloud {
    int count = 8;
    double from = 0.0;     // first bubble time
    double to = 0.5;       // last bubble time
    double low = 300.0;    // lowest resonance, Hz
    double high = 1500.0;  // highest resonance, Hz
    double rise = 0.12;    // pitch rise per ring time, the chirp of a rising bubble
    double ring = 0.02;    // ring time of the biggest (lowest) bubble; smaller ones ring shorter
    double shape = 1.0;    // above 1 crowds the bubbles towards the start
};

enum class Source { Wave, Noise, Fm, Additive, Bubbles };

struct Layer {
    Source source = Source::Wave;
    Wave wave = Wave::Sine;
    double width = 0.5;
    NoiseColour colour = NoiseColour::White;

    Envelope freq = Envelope::constant(1.0, true);  // Hz in effects, a ratio of the note in instruments
    bool fixed = false;                             // instrument layer that ignores the note's pitch

    Envelope amp = Envelope::constant(1.0);
    double decay = 0.0;  // exponential decay time constant, 0 for none
    std::optional<Adsr> adsr;
    double hold = 0.0;  // gate length for an ADSR layer of an effect

    Envelope index = Envelope::constant(0.0);         // FM depth
    double ratio = 1.0;                               // FM modulator ratio
    std::vector<std::pair<double, double>> partials;  // additive (ratio, level) pairs
    double partialDecay = 0.0;                        // higher partials die faster

    BubbleCloud bubbles;

    int unison = 1;
    double detune = 0.0;  // cents between the outer voices
    double spread = 0.0;  // stereo spread of the voices, 0 to 1

    double vibratoRate = 0.0, vibratoCents = 0.0, vibratoDelay = 0.0;
    double tremoloRate = 0.0, tremoloDepth = 0.0;

    std::vector<Filter> filters;
    double drive = 0.0;
    double gain = 1.0;
    double pan = 0.0;
    double delay = 0.0;
    double length = 0.0;  // forced lifetime, 0 lets the envelopes decide

    int repeat = 1;
    double repeatEvery = 0.1;
    double repeatGain = 1.0;
    double repeatPitch = 1.0;

    std::uint32_t seed = 1;
};

struct EffectRecipe {
    int channels = 1;
    double peakDb = -1.0;
    double lead = 0.005;  // silence before the sound, room for the codec's pre-echo
    double fadeIn = 0.003;
    double fadeOut = 0.02;
    double maxLength = 0.0;
    std::optional<ReverbSettings> reverb;
    double reverbMix = 0.0;
    std::optional<EchoSettings> echo;
    double echoMix = 0.0;
    std::vector<Filter> filters;
    double drive = 0.0;
    std::vector<Layer> layers;
};

struct Instrument {
    std::string name;
    std::vector<Layer> layers;
};

struct Chord {
    std::string name;
    std::vector<int> notes;  // MIDI numbers, root first
};

struct ChordSpan {
    std::size_t chord = 0;
    double beats = 4.0;
};

struct Step {
    enum class Kind { Rest, Tie, Note, Degree, Chord, Hit };
    Kind kind = Kind::Rest;
    int midi = 60;
    int degree = 0;
    int octave = 0;
    double velocity = 1.0;
};

struct Part {
    std::string name;
    std::size_t instrument = 0;
    std::vector<std::pair<int, int>> bars;  // inclusive bar ranges, from 1
    int grid = 4;                           // steps per beat
    int octave = 0;
    double gain = 1.0;
    double pan = 0.0;
    double reverb = 0.0;
    double echo = 0.0;
    double gate = 1.0;
    double duck = 0.0;
    double strum = 0.0;
    double humanize = 0.0;
    std::vector<Step> steps;
    std::uint32_t seed = 1;
};

struct MusicRecipe {
    double tempo = 100.0;
    int bars = 16;
    int meter = 4;
    double peakDb = -1.0;
    std::vector<Chord> chords;
    std::vector<ChordSpan> progression;
    std::vector<Instrument> instruments;
    std::vector<Part> parts;
    ReverbSettings reverb;
    double reverbReturn = 1.0;
    EchoSettings echo;
    double duckRelease = 0.3;  // beats for the pump to recover
    std::vector<Filter> filters;
    double drive = 0.0;

    double beatSeconds() const { return 60.0 / tempo; }
};

using Recipe = std::variant<EffectRecipe, MusicRecipe>;

class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads a recipe; throws RecipeError naming the line of the first mistake.
Recipe parseRecipe(const std::string& text);

}  // namespace soundgen
