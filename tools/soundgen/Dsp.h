// The building blocks of the sound generator: random numbers, oscillators,
// filters and the two room effects (echo and reverb). Everything here is
// deterministic: the same seed gives the same samples on every machine.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace soundgen {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// Small PCG32 generator; we never use the C library's random numbers so
/// that a recipe renders the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : m_state(0) {
        next();
        m_state += seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull;
        next();
    }

    std::uint32_t next() {
        std::uint64_t old = m_state;
        m_state = old * 6364136223846793005ull + 1442695040888963407ull;
        auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    /// Uniform in [0, 1).
    double uniform() { return next() * (1.0 / 4294967296.0); }
    /// Uniform in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    /// Uniform in [-1, 1).
    double bipolar() { return 2.0 * uniform() - 1.0; }

private:
    std::uint64_t m_state;
};

enum class NoiseColour { White, Pink, Brown };

/// White, pink (-3 dB per octave) or brown (-6 dB per octave) noise, all
/// scaled to roughly the same loudness.
class Noise {
public:
    Noise(NoiseColour colour, std::uint64_t seed) : m_colour(colour), m_random(seed) {}

    double next() {
        double white = m_random.bipolar();
        switch (m_colour) {
            case NoiseColour::White:
                return white;
            case NoiseColour::Pink: {
                // Paul Kellet's economy filter.
                m_b[0] = 0.99765 * m_b[0] + white * 0.0990460;
                m_b[1] = 0.96300 * m_b[1] + white * 0.2965164;
                m_b[2] = 0.57000 * m_b[2] + white * 1.0526913;
                return (m_b[0] + m_b[1] + m_b[2] + white * 0.1848) * 0.25;
            }
            case NoiseColour::Brown: {
                m_b[0] = 0.995 * m_b[0] + white * 0.1;
                return m_b[0] * 0.9;
            }
        }
        return white;
    }

private:
    NoiseColour m_colour;
    Random m_random;
    std::array<double, 3> m_b{};
};

/// PolyBLEP residual that removes most of the aliasing of a hard edge.
inline double polyBlep(double phase, double step) {
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

/// Triangle built from its odd harmonics up to the Nyquist limit (at most
/// the 31st): a naive triangle's corners fold back as audible whistles at
/// high pitches. The harmonics come from a sine recurrence, so this costs
/// one sine and one cosine per sample; low notes take the naive shape.
inline double bandLimitedTriangle(double phase, double step) {
    if (step < 1.0 / 64.0) {
        // Low notes: the harmonics that would fold back are below -60 dB.
        return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    }
    double theta = kTwoPi * (phase - 0.25);  // the triangle's peak sits at a quarter cycle
    double s1 = std::sin(theta), c = 2.0 * std::cos(theta);
    double prev = 0.0, cur = s1;  // sin(0), sin(theta)
    double sum = 0.0;
    int limit = std::min(31, static_cast<int>(0.5 / std::max(step, 1e-9)));
    for (int k = 1; k <= limit; ++k) {
        if (k & 1) {
            sum += ((k >> 1) & 1 ? -cur : cur) / (k * k);
        }
        double next = c * cur - prev;
        prev = cur;
        cur = next;
    }
    return sum * (8.0 / (std::numbers::pi * std::numbers::pi));
}

enum class Wave { Sine, Triangle, Saw, Square };

/// One band-limited oscillator. `next` takes the frequency in cycles per
/// sample so that pitch can change on every sample.
class Oscillator {
public:
    explicit Oscillator(Wave wave, double phase = 0.0, double width = 0.5)
        : m_wave(wave), m_phase(phase - std::floor(phase)), m_width(width) {}

    double next(double step, double phaseOffset = 0.0) {
        double p = m_phase;
        if (phaseOffset != 0.0) {
            p += phaseOffset;
            p -= std::floor(p);
        }
        double out = 0.0;
        switch (m_wave) {
            case Wave::Sine:
                out = std::sin(kTwoPi * p);
                break;
            case Wave::Triangle:
                out = bandLimitedTriangle(p, step);
                break;
            case Wave::Saw:
                out = 2.0 * p - 1.0 - polyBlep(p, step);
                break;
            case Wave::Square: {
                out = p < m_width ? 1.0 : -1.0;
                out += polyBlep(p, step);
                double q = p + 1.0 - m_width;
                q -= std::floor(q);
                out -= polyBlep(q, step);
                break;
            }
        }
        m_phase += step;
        if (m_phase >= 1.0) {
            m_phase -= std::floor(m_phase);
        }
        return out;
    }

    /// Adds `n` samples into two channels at the given gains; `steps` holds
    /// the frequency of each sample in cycles per sample, times `scale`.
    /// The same as calling `next` n times, with the wave chosen once.
    void render(const double* steps, double scale, std::size_t n, double gainL, double gainR, double* left,
                double* right) {
        switch (m_wave) {
            case Wave::Sine:
                run(steps, scale, n, gainL, gainR, left, right, [](double p, double) { return std::sin(kTwoPi * p); });
                break;
            case Wave::Triangle:
                run(steps, scale, n, gainL, gainR, left, right, bandLimitedTriangle);
                break;
            case Wave::Saw:
                run(steps, scale, n, gainL, gainR, left, right,
                    [](double p, double step) { return 2.0 * p - 1.0 - polyBlep(p, step); });
                break;
            case Wave::Square: {
                double width = m_width;
                run(steps, scale, n, gainL, gainR, left, right, [width](double p, double step) {
                    double q = p + 1.0 - width;
                    q -= std::floor(q);
                    return (p < width ? 1.0 : -1.0) + polyBlep(p, step) - polyBlep(q, step);
                });
                break;
            }
        }
    }

private:
    template <class Shape>
    void run(const double* steps, double scale, std::size_t n, double gainL, double gainR, double* left, double* right,
             Shape shape) {
        double phase = m_phase;
        for (std::size_t i = 0; i < n; ++i) {
            double step = steps[i] * scale;
            double s = shape(phase, step);
            left[i] += s * gainL;
            right[i] += s * gainR;
            phase += step;
            if (phase >= 1.0) {
                phase -= std::floor(phase);
            }
        }
        m_phase = phase;
    }

    Wave m_wave;
    double m_phase;
    double m_width;
};

enum class FilterMode { Low, High, Band };

/// Topology-preserving state-variable filter: stable while its cutoff moves
/// on every sample, which the sweeps of most effects need.
class SvFilter {
public:
    void set(double cutoff, double q, double rate) {
        double fc = std::clamp(cutoff, 10.0, rate * 0.45);
        double g = std::tan(std::numbers::pi * fc / rate);
        m_k = 1.0 / std::max(q, 0.05);
        m_a1 = 1.0 / (1.0 + g * (g + m_k));
        m_a2 = g * m_a1;
        m_a3 = g * m_a2;
    }

    double process(double v0, FilterMode mode) {
        double v3 = v0 - m_ic2;
        double v1 = m_a1 * m_ic1 + m_a2 * v3;
        double v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
        m_ic1 = 2.0 * v1 - m_ic1;
        m_ic2 = 2.0 * v2 - m_ic2;
        switch (mode) {
            case FilterMode::Low:
                return v2;
            case FilterMode::Band:
                return v1;
            case FilterMode::High:
                return v0 - m_k * v1 - v2;
        }
        return v2;
    }

private:
    double m_k = 1.0, m_a1 = 0.0, m_a2 = 0.0, m_a3 = 0.0;
    double m_ic1 = 0.0, m_ic2 = 0.0;
};

/// Stereo buffer of float samples; the generator mixes in double and only
/// stores in float.
struct Stereo {
    std::vector<float> left;
    std::vector<float> right;

    std::size_t size() const { return left.size(); }
    void resize(std::size_t n) {
        left.resize(n, 0.0f);
        right.resize(n, 0.0f);
    }
    /// `n` samples of silence, keeping the memory already held.
    void reset(std::size_t n) {
        left.assign(n, 0.0f);
        right.assign(n, 0.0f);
    }
};

struct EchoSettings {
    double time = 0.25;      // seconds between repeats
    double feedback = 0.35;  // level of each repeat relative to the previous one
    double damp = 0.4;       // 0 keeps the repeats bright, 1 darkens them fast
    double spread = 0.5;     // 0 mono repeats, 1 full ping-pong
};

/// Stereo echo with a darkening feedback path. Processes in place and returns
/// only the wet signal.
class Echo {
public:
    Echo(const EchoSettings& settings, double rate)
        : m_settings(settings),
          m_length(std::max<std::size_t>(1, static_cast<std::size_t>(settings.time * rate))),
          m_left(m_length, 0.0),
          m_right(m_length, 0.0) {}

    void process(double inL, double inR, double& outL, double& outR) {
        double dl = m_left[m_pos];
        double dr = m_right[m_pos];
        double damp = std::clamp(m_settings.damp, 0.0, 0.99);
        m_lowL += (1.0 - damp) * (dl - m_lowL);
        m_lowR += (1.0 - damp) * (dr - m_lowR);
        double s = m_settings.spread;
        double mono = 0.5 * (inL + inR);
        // Ping-pong: each channel's repeat feeds the other side.
        m_left[m_pos] = (1.0 - s) * inL + s * mono + m_settings.feedback * ((1.0 - s) * m_lowL + s * m_lowR);
        m_right[m_pos] = (1.0 - s) * inR + m_settings.feedback * ((1.0 - s) * m_lowR + s * m_lowL);
        outL = dl;
        outR = dr;
        m_pos = (m_pos + 1) % m_length;
    }

private:
    EchoSettings m_settings;
    std::size_t m_length;
    std::vector<double> m_left, m_right;
    std::size_t m_pos = 0;
    double m_lowL = 0.0, m_lowR = 0.0;
};

struct ReverbSettings {
    double time = 2.0;       // seconds until the tail has fallen by 60 dB
    double size = 1.0;       // scales the delay lengths (room size)
    double damp = 0.5;       // 0 bright, 1 very dark tail (water swallows the highs)
    double predelay = 0.01;  // seconds before the first reflection
};

/// Eight-line feedback delay network with input diffusion: a smooth, dense
/// tail that suits both short effect rooms and long music halls.
class Reverb {
public:
    Reverb(const ReverbSettings& settings, double rate) {
        static constexpr std::array<int, 8> kLengths = {1117, 1277, 1361, 1499, 1613, 1733, 1877, 1999};
        static constexpr std::array<int, 4> kDiffusers = {142, 107, 379, 277};
        double scale = settings.size * rate / 44100.0;
        for (std::size_t i = 0; i < 8; ++i) {
            auto len = std::max<std::size_t>(8, static_cast<std::size_t>(kLengths[i] * scale));
            m_lines[i].assign(len, 0.0);
            m_gain[i] = std::pow(10.0, -3.0 * static_cast<double>(len) / (rate * std::max(settings.time, 0.05)));
        }
        for (std::size_t i = 0; i < 4; ++i) {
            auto len = std::max<std::size_t>(4, static_cast<std::size_t>(kDiffusers[i] * rate / 44100.0));
            m_diffusers[i].assign(len, 0.0);
        }
        m_damp = std::clamp(settings.damp, 0.0, 0.95);
        m_pre.assign(std::max<std::size_t>(1, static_cast<std::size_t>(settings.predelay * rate)), 0.0);
    }

    void process(double inL, double inR, double& outL, double& outR) {
        double in = m_pre[m_prePos];
        m_pre[m_prePos] = 0.5 * (inL + inR);
        m_prePos = (m_prePos + 1) % m_pre.size();

        // Four allpasses smear the input into a dense cloud first.
        for (std::size_t i = 0; i < 4; ++i) {
            auto& line = m_diffusers[i];
            std::size_t& pos = m_diffPos[i];
            double delayed = line[pos];
            double g = 0.6;
            double v = in + g * delayed;
            line[pos] = v;
            in = delayed - g * v;
            pos = (pos + 1) % line.size();
        }

        std::array<double, 8> out{};
        for (std::size_t i = 0; i < 8; ++i) {
            double v = m_lines[i][m_pos[i]];
            m_low[i] += (1.0 - m_damp) * (v - m_low[i]);
            out[i] = m_low[i];
        }
        // Fast Hadamard mixing of the eight lines.
        std::array<double, 8> mixed = out;
        for (std::size_t h = 1; h < 8; h <<= 1) {
            for (std::size_t i = 0; i < 8; i += h << 1) {
                for (std::size_t j = i; j < i + h; ++j) {
                    double a = mixed[j];
                    double b = mixed[j + h];
                    mixed[j] = a + b;
                    mixed[j + h] = a - b;
                }
            }
        }
        constexpr double norm = 0.35355339059327373;  // 1 / sqrt(8)
        for (std::size_t i = 0; i < 8; ++i) {
            double sign = (i & 1) ? -1.0 : 1.0;
            m_lines[i][m_pos[i]] = m_gain[i] * mixed[i] * norm + sign * in * 0.5;
            m_pos[i] = (m_pos[i] + 1) % m_lines[i].size();
        }
        outL = (out[0] - out[2] + out[4] - out[6] + out[1] * 0.5 - out[5] * 0.5) * 0.5;
        outR = (out[1] - out[3] + out[5] - out[7] + out[2] * 0.5 - out[6] * 0.5) * 0.5;
    }

private:
    std::array<std::vector<double>, 8> m_lines;
    std::array<std::size_t, 8> m_pos{};
    std::array<double, 8> m_gain{};
    std::array<double, 8> m_low{};
    std::array<std::vector<double>, 4> m_diffusers;
    std::array<std::size_t, 4> m_diffPos{};
    std::vector<double> m_pre;
    std::size_t m_prePos = 0;
    double m_damp = 0.5;
};

inline double dbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

}  // namespace soundgen
