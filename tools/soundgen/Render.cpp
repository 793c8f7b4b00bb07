/*
 * Turns a parsed recipe into stereo samples, either a one-shot effect or a seamless music loop.
 * Both routes meet in addVoice, which renders each layer of a note into a per-thread scratch
 * buffer and mixes it into a target. An effect is one such voice, then filtered, driven, given
 * echo and reverb, trimmed, faded and normalised. Music expands its parts into timed notes,
 * spreads them over worker threads, and sums the part buses into a mix and two send buses of
 * exactly one loop length. Stateful processing of a loop goes through processLoop, and notes that
 * overrun the end wrap to its start.
 */
#include "Render.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <thread>

namespace soundgen {

namespace {

// Reference pitch of key tracking: a note at this frequency leaves a filter's cutoff unchanged
// whatever its keytrack.
constexpr double kMiddleC = 261.6255653005986;
// Part of the sound, not just of the speed: it decides which notes share a bus and so the order of
// the float additions. Another value can change the lowest bits of a rendered loop.
constexpr std::size_t kNoteThreads = 4;
constexpr double kLayerFadeIn = 0.001;
constexpr double kLayerFadeOut = 0.004;

/// Ring time of one bubble: bigger (lower) bubbles ring longer.
double bubbleRing(const BubbleCloud& cloud, double frequency) {
    // The square root makes a bubble at four times the lowest frequency ring half as long. At
    // cloud.low itself the result is exactly cloud.ring.
    return cloud.ring * std::pow(cloud.low / frequency, 0.5);
}

/// How long a layer sounds for a note held `gate` seconds.
double layerLife(const Layer& layer, double gate) {
    // A forced length wins over everything else, and an ADSR wins over the amp curve and decay.
    // Without either, the earliest natural end counts.
    if (layer.length > 0.0) {
        return layer.length;
    }
    if (layer.adsr) {
        // A held note supplies the gate; without one the layer's own hold takes its place. A gate
        // of 0.5 s with a release of 0.1 s gives 0.6 s. renderLayer picks the gate by the same
        // rule and the two must agree, or the release would not end with the buffer.
        double held = gate > 0.0 ? gate : layer.hold;
        return held + layer.adsr->release;
    }
    double life = std::numeric_limits<double>::infinity();
    if (layer.amp.varies() && layer.amp.lastValue() == 0.0) {
        life = layer.amp.lastTime();
    }
    if (layer.decay > 0.0) {
        // After seven time constants the level is e^-7, about 0.0009 or -61 dB. A decay of 0.2 s
        // therefore ends the layer at 1.4 s, unless the amp curve reaches 0 sooner.
        life = std::min(life, layer.decay * 7.0);
    }
    if (layer.source == Source::Bubbles) {
        // The lowest bubble rings longest, so its ring time bounds the tail after the last
        // possible start.
        life = std::min(life, layer.bubbles.to + 8.0 * bubbleRing(layer.bubbles, layer.bubbles.low));
    }
    if (std::isinf(life)) {
        // Nothing limits the layer by itself, so only a held note can end it. Without a gate the
        // sample count would be infinite.
        if (gate <= 0.0) {
            throw RecipeError("a layer never ends: give it a decay, an amp curve down to 0, adsr or length");
        }
        life = gate;
    }
    return life;
}

// Level of the envelope at time t for a note released at `held`. The attack is linear, while decay
// and release are squared curves that start fast and flatten out. With a sustain of 0.6, halfway
// through the decay gives 0.6 + 0.4 * 0.25 = 0.7. The time must not be negative, which is what
// keeps an attack of 0 from dividing by zero.
double adsrLevel(const Adsr& adsr, double held, double t) {
    auto holding = [&](double at) {
        if (at < adsr.attack) {
            return at / adsr.attack;
        }
        double x = adsr.decay > 0.0 ? std::min(1.0, (at - adsr.attack) / adsr.decay) : 1.0;
        return adsr.sustain + (1.0 - adsr.sustain) * (1.0 - x) * (1.0 - x);
    };
    if (t < held) {
        return holding(t);
    }
    double x = adsr.release > 0.0 ? std::min(1.0, (t - held) / adsr.release) : 1.0;
    // The release starts from the level reached at `held`, not from the sustain level, so a note
    // let go halfway through its attack falls from 0.5 without a jump.
    return holding(held) * (1.0 - x) * (1.0 - x);
}

/// Constant-power pan gains, scaled so that the centre keeps unit gain.
std::pair<double, double> panGains(double pan) {
    // The clamp matters because callers add a voice's spread to the layer's pan, and the sum can
    // pass 1. Pan 0 gives an angle of pi/4 and gains of 1 and 1; pan 1 gives 0 and about 1.414.
    double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    return {std::cos(angle) * std::numbers::sqrt2, std::sin(angle) * std::numbers::sqrt2};
}

// Adds the decaying sine chirps of a bubble layer onto `out`, cutting off whatever would run past
// its end. Each bubble takes its random numbers in a fixed order (start, pitch, level, pan), so
// adding or moving a draw changes every bubble after it. The layer's freq curve plays no part
// here; only `pitch` scales the resonances.
void addBubbles(const Layer& layer, double pitch, Random& random, Stereo& out, double rate) {
    const BubbleCloud& cloud = layer.bubbles;
    for (int k = 0; k < cloud.count; ++k) {
        // With a shape of 2, a draw of 0.5 lands a quarter of the way into the time range instead
        // of in the middle.
        double start = cloud.from + (cloud.to - cloud.from) * std::pow(random.uniform(), cloud.shape);
        // Spread evenly in octaves: between 300 and 1500 Hz a draw of 0.5 gives about 671 Hz, not
        // 900.
        double f0 = cloud.low * std::pow(cloud.high / cloud.low, random.uniform()) * pitch;
        // Smaller bubbles are quieter.
        double level = random.range(0.45, 1.0) * std::pow(cloud.low / f0, 0.3);
        auto [gl, gr] = panGains(layer.pan + layer.spread * random.bipolar());
        double ring = bubbleRing(cloud, f0);
        auto first = static_cast<std::size_t>(start * rate);
        auto count = static_cast<std::size_t>(7.0 * ring * rate);
        // A rounded onset of about half a cycle: a bubble pops, it does not click.
        double attack = 0.0005 + 0.5 / f0;
        double phase = 0.0;
        for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
            double t = i / rate;
            // With a rise of 0.12 the pitch is 12% higher after one ring time and 84% higher at
            // the end of the seven that are rendered.
            double f = f0 * (1.0 + cloud.rise * t / ring);
            double onset = t < attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack) : 1.0;
            double env = level * std::exp(-t / ring) * onset;
            double s = std::sin(kTwoPi * phase) * env;
            // Phase is summed in cycles because the frequency changes at every sample; sin(2 pi f
            // t) would bend the pitch wrongly. Dropping the whole cycles keeps the number small
            // and precise.
            phase += f / rate;
            phase -= std::floor(phase);
            out.left[first + i] += static_cast<float>(s * gl);
            out.right[first + i] += static_cast<float>(s * gr);
        }
    }
}

// One detuned copy of the sound with its own generator state and pan gains. It carries the
// generators of every source type, and renderLayer runs those that the layer's source needs.
// `detune` is a frequency factor here, not cents.
struct UnisonVoice {
    double detune = 1.0;
    double gainL = 1.0, gainR = 1.0;
    Oscillator osc{Wave::Sine};
    Oscillator mod{Wave::Sine};
    Noise noise{NoiseColour::White, 1};
    std::vector<Oscillator> partials;
};

/// Buffers reused from note to note: a music loop plays hundreds of notes
/// and fresh buffers for each would spend more time in page faults than in
/// synthesis.
struct Scratch {
    // steps, left and right are working space of renderLayer, while `layer` is the buffer addVoice
    // hands it as output. They are in use at the same time, so they must stay separate.
    std::vector<double> steps, left, right;
    Stereo layer;
};

// Each thread gets its own buffers, so workers need no lock. The contents last only until the next
// layer rendered on the same thread.
Scratch& scratch() {
    thread_local Scratch buffers;
    return buffers;
}

/// Renders one layer of a note into `out` (resized to the layer's life).
void renderLayer(const Layer& layer, const NoteContext& note, double pitch, double level, std::uint64_t seed,
                 double rate, Stereo& out) {
    double life = layerLife(layer, note.gate);
    auto n = static_cast<std::size_t>(std::ceil(life * rate));
    // The buffer comes back from earlier notes, and addBubbles adds onto it, so no old samples may
    // survive this call.
    out.reset(n);
    double invRate = 1.0 / rate;
    Random random(seed);
    // `pitch` is the factor built up by repeats. For an ordinary instrument layer a freq of 2 on a
    // 220 Hz note gives 440 Hz; a fixed layer reads freq as plain hertz.
    double base = (layer.fixed ? 1.0 : note.frequency) * pitch;

    if (layer.source == Source::Bubbles) {
        addBubbles(layer, base, random, out, rate);
    } else {
        std::vector<UnisonVoice> voices(static_cast<std::size_t>(layer.unison));
        for (std::size_t v = 0; v < voices.size(); ++v) {
            // Spreads the voices evenly from -1 to 1: three voices get -1, 0 and 1. With a detune
            // of 10 cents the outer two sit 5 cents down and up, factors of about 0.9971 and
            // 1.0029. A single voice stays in the centre.
            double x = voices.size() > 1 ? 2.0 * v / (voices.size() - 1) - 1.0 : 0.0;
            UnisonVoice& voice = voices[v];
            voice.detune = std::pow(2.0, x * layer.detune * 0.5 / 1200.0);
            std::tie(voice.gainL, voice.gainR) = panGains(layer.pan + x * layer.spread);
            // Random starting phases keep unison voices from starting as one loud spike.
            double phase = voices.size() > 1 ? random.uniform() : 0.0;
            voice.osc = Oscillator(layer.wave, phase, layer.width);
            voice.mod = Oscillator(Wave::Sine, 0.0);
            // Each voice needs its own noise seed; identical noise in all of them would only add
            // up louder and have no width.
            voice.noise = Noise(layer.colour, seed * 31 + v + 1);
            for (std::size_t p = 0; p < layer.partials.size(); ++p) {
                voice.partials.emplace_back(Wave::Sine, random.uniform());
            }
        }
        // The pitch of every sample first, then one tight loop per voice.
        std::vector<double>& steps = scratch().steps;
        // Not cleared, because the loop below writes every element. A step is the fraction of a
        // cycle per sample: 440 Hz at a rate of 48000 is about 0.00917.
        steps.resize(n);
        bool constantPitch = !layer.freq.varies() && layer.vibratoCents <= 0.0;
        double constantStep = base * layer.freq.at(0.0) / rate;
        for (std::size_t i = 0; i < n; ++i) {
            if (constantPitch) {
                steps[i] = constantStep;
                continue;
            }
            double t = i * invRate;
            double f = base * layer.freq.at(t);
            if (layer.vibratoCents > 0.0 && t > layer.vibratoDelay) {
                // Vibrato swells in over 0.3 s once its delay has passed. The sine runs from the
                // start of the note and may be anywhere in its swing by then, but a ramp starting
                // at 0 hides that.
                double ramp = std::min(1.0, (t - layer.vibratoDelay) / 0.3);
                f *= std::exp2(ramp * layer.vibratoCents / 1200.0 * std::sin(kTwoPi * layer.vibratoRate * t));
            }
            steps[i] = f / rate;
        }
        std::vector<double>& left = scratch().left;
        std::vector<double>& right = scratch().right;
        // Voices add into these, so they must start at zero. Summing in double and converting to
        // float once at the end avoids rounding at every voice.
        left.assign(n, 0.0);
        right.assign(n, 0.0);
        for (auto& voice : voices) {
            switch (layer.source) {
                case Source::Wave:
                    voice.osc.render(steps.data(), voice.detune, n, voice.gainL, voice.gainR, left.data(),
                                     right.data());
                    break;
                case Source::Noise:
                    for (std::size_t i = 0; i < n; ++i) {
                        double s = voice.noise.next();
                        left[i] += s * voice.gainL;
                        right[i] += s * voice.gainR;
                    }
                    break;
                case Source::Fm:
                    for (std::size_t i = 0; i < n; ++i) {
                        double step = steps[i] * voice.detune;
                        double m = voice.mod.next(step * layer.ratio);
                        // The index counts radians, and dividing by 2 pi turns it into cycles like
                        // the steps. An index of 2 pushes the phase by at most about 0.32 of a
                        // cycle.
                        double s = voice.osc.next(step, layer.index.at(i / rate) * m / kTwoPi);
                        left[i] += s * voice.gainL;
                        right[i] += s * voice.gainR;
                    }
                    break;
                case Source::Additive:
                    for (std::size_t p = 0; p < layer.partials.size(); ++p) {
                        auto [ratio, amount] = layer.partials[p];
                        // The loss per sample grows with the partial's ratio, so a partial at
                        // ratio 2 dies twice as fast as one at ratio 1.
                        double fade = layer.partialDecay * ratio / rate;
                        for (std::size_t i = 0; i < n; ++i) {
                            double step = steps[i] * voice.detune * ratio;
                            // Partials close to half a cycle per sample, the highest frequency the
                            // rate can hold, are left out because they would fold back as false
                            // tones. At a rate of 48000 the limit is 23040 Hz. It is tested per
                            // sample since a gliding pitch can cross it midway.
                            if (step < 0.48) {
                                double s =
                                    amount * (fade > 0.0 ? std::exp(-fade * i) : 1.0) * voice.partials[p].next(step);
                                left[i] += s * voice.gainL;
                                right[i] += s * voice.gainR;
                            }
                        }
                    }
                    break;
                // Handled before any voices are built; the case only completes the switch.
                case Source::Bubbles:
                    break;
            }
        }
        // Voices with unrelated phases add up in power rather than in amplitude, so four voices
        // are scaled by 0.5, not by 0.25.
        double voiceNorm = 1.0 / std::sqrt(static_cast<double>(voices.size()));
        for (std::size_t i = 0; i < n; ++i) {
            out.left[i] = static_cast<float>(left[i] * voiceNorm);
            out.right[i] = static_cast<float>(right[i] * voiceNorm);
        }
    }

    // Amplitude: envelope, decay, ADSR, tremolo and the small edge fades that
    // keep every layer click-free.
    double held = note.gate > 0.0 ? note.gate : layer.hold;
    double scale = level * layer.gain * note.velocity;
    for (std::size_t i = 0; i < n; ++i) {
        double t = i * invRate;
        double a = layer.amp.at(t) * scale;
        if (layer.decay > 0.0) {
            a *= std::exp(-t / layer.decay);
        }
        if (layer.adsr) {
            a *= adsrLevel(*layer.adsr, held, t);
        }
        if (layer.tremoloDepth > 0.0) {
            // Swings between 1 and 1 - depth and starts at 1, so a depth of 0.4 dips to 0.6 and
            // never boosts.
            a *= 1.0 - layer.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * layer.tremoloRate * t));
        }
        if (t < kLayerFadeIn) {
            a *= t / kLayerFadeIn;
        }
        // Measured from `life`, so a layer cut short by its length or gate also runs down to zero.
        // Rounding can put the last t a hair past the end, hence the max.
        if (life - t < kLayerFadeOut) {
            a *= std::max(0.0, life - t) / kLayerFadeOut;
        }
        out.left[i] = static_cast<float>(out.left[i] * a);
        out.right[i] = static_cast<float>(out.right[i] * a);
    }

    // Filters run after the amplitude shaping and drive after the filters, so a louder note also
    // saturates more. A filter carries state from sample to sample, so each channel and each stage
    // needs its own.
    for (const Filter& filter : layer.filters) {
        std::vector<SvFilter> left(static_cast<std::size_t>(filter.stages)), right(left.size());
        // With keytrack 1 a note an octave above middle C doubles the cutoff; with 0.5 it
        // multiplies it by about 1.41.
        double track = filter.keytrack != 0.0 ? std::pow(note.frequency * pitch / kMiddleC, filter.keytrack) : 1.0;
        for (std::size_t i = 0; i < n; ++i) {
            // Retuning every 16 samples, 3000 times a second at a rate of 48000, follows the
            // curves closely without computing new coefficients for each sample. Sample 0 is
            // included, so the filters are set before their first use.
            if (i % 16 == 0) {
                double t = i / rate;
                double cutoff = filter.cutoff.at(t) * track;
                if (filter.lfoPeriod > 0.0) {
                    cutoff *=
                        std::pow(2.0, filter.lfoDepth * std::sin(kTwoPi * (note.loopTime + t) / filter.lfoPeriod));
                }
                for (std::size_t s = 0; s < left.size(); ++s) {
                    left[s].set(cutoff, filter.q, rate);
                    right[s].set(cutoff, filter.q, rate);
                }
            }
            double l = out.left[i], r = out.right[i];
            for (std::size_t s = 0; s < left.size(); ++s) {
                l = left[s].process(l, filter.mode);
                r = right[s].process(r, filter.mode);
            }
            out.left[i] = static_cast<float>(l);
            out.right[i] = static_cast<float>(r);
        }
    }

    if (layer.drive > 0.0) {
        // Scaled so that an input of 1 still comes out as 1, while quieter samples are lifted: at
        // a drive of 2 a small signal grows by about 2.07. The drive must be above 0 here, since
        // tanh(0) would divide by zero.
        double norm = 1.0 / std::tanh(layer.drive);
        for (std::size_t i = 0; i < n; ++i) {
            out.left[i] = static_cast<float>(std::tanh(layer.drive * out.left[i]) * norm);
            out.right[i] = static_cast<float>(std::tanh(layer.drive * out.right[i]) * norm);
        }
    }
}

/// Adds `source` into `target` from sample `at` on. In a loop whatever runs
/// past the end wraps back to the start; otherwise the target must be long
/// enough.
void mixInto(Stereo& target, const Stereo& source, std::size_t at, double gainL, double gainR, bool loop) {
    std::size_t n = target.size();
    // An empty target has to leave here: the modulo and the wrapping loop below need at least one
    // sample.
    if (n == 0 || (!loop && at >= n)) {
        return;
    }
    std::size_t done = 0;
    at = loop ? at % n : at;
    while (done < source.size()) {
        // Copies up to the end of the target, then goes on from its start. With a target of 100, a
        // start of 90 and a source of 30, ten samples land at 90 and twenty at 0. A source longer
        // than the loop wraps several times and piles up on itself.
        std::size_t count = std::min(source.size() - done, n - at);
        for (std::size_t i = 0; i < count; ++i) {
            target.left[at + i] += static_cast<float>(source.left[done + i] * gainL);
            target.right[at + i] += static_cast<float>(source.right[done + i] * gainR);
        }
        done += count;
        if (!loop) {
            break;
        }
        at = 0;
    }
}

void mixIntoLoop(Stereo& target, const Stereo& source, std::size_t at, double gainL, double gainR) {
    mixInto(target, source, at, gainL, gainR, true);
}

using StereoProcess = std::function<void(double, double, double&, double&)>;

/// Runs a stateful process over a loop twice and keeps the second pass, so
/// that the state at the start is the one the end of the loop leaves behind.
Stereo processLoop(const Stereo& in, const StereoProcess& process) {
    // A separate output is needed because the second pass must read the unprocessed input again.
    // The process has to keep its state between calls, and it must not be reset between the
    // passes. Tails carry over from one earlier round of the loop, not from endless ones.
    Stereo out;
    out.resize(in.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < in.size(); ++i) {
            double l = 0.0, r = 0.0;
            process(in.left[i], in.right[i], l, r);
            if (pass == 1) {
                out.left[i] = static_cast<float>(l);
                out.right[i] = static_cast<float>(r);
            }
        }
    }
    return out;
}

/// Static master filters (their cutoff curves are read at time 0 in loops and
/// followed over time in effects).
void applyFilters(Stereo& buffer, const std::vector<Filter>& filters, bool loop, double rate) {
    for (const Filter& filter : filters) {
        std::vector<SvFilter> left(static_cast<std::size_t>(filter.stages)), right(left.size());
        auto retune = [&](double t) {
            for (std::size_t s = 0; s < left.size(); ++s) {
                left[s].set(filter.cutoff.at(t), filter.q, rate);
                right[s].set(filter.cutoff.at(t), filter.q, rate);
            }
        };
        // Sets the coefficients before the first sample. In a loop this is the only tuning, as a
        // cutoff that moved with time would jump where the end meets the start.
        retune(0.0);
        auto step = [&](double l, double r, double& outL, double& outR) {
            for (std::size_t s = 0; s < left.size(); ++s) {
                l = left[s].process(l, filter.mode);
                r = right[s].process(r, filter.mode);
            }
            outL = l;
            outR = r;
        };
        if (loop) {
            buffer = processLoop(buffer, step);
            continue;
        }
        for (std::size_t i = 0; i < buffer.size(); ++i) {
            if (filter.cutoff.varies() && i % 16 == 0) {
                retune(i / rate);
            }
            double l = 0.0, r = 0.0;
            step(buffer.left[i], buffer.right[i], l, r);
            buffer.left[i] = static_cast<float>(l);
            buffer.right[i] = static_cast<float>(r);
        }
    }
}

// Same curve as a layer's drive. Each sample is shaped on its own with no memory, so unlike the
// filters it needs no special handling for loops.
void applyDrive(Stereo& buffer, double drive) {
    if (drive <= 0.0) {
        return;
    }
    double norm = 1.0 / std::tanh(drive);
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        buffer.left[i] = static_cast<float>(std::tanh(drive * buffer.left[i]) * norm);
        buffer.right[i] = static_cast<float>(std::tanh(drive * buffer.right[i]) * norm);
    }
}

/// One-pole high-pass just above 0 Hz: removes the offset that asymmetric
/// waves and drive leave behind.
void blockDc(Stereo& buffer, bool loop, double rate) {
    // Puts the corner near 12 Hz; at a rate of 48000 the coefficient is about 0.9984. A constant
    // input cancels against the previous sample, and what is left in the output then shrinks by
    // this factor at each step.
    double coefficient = 1.0 - kTwoPi * 12.0 / rate;
    double lastInL = 0.0, lastInR = 0.0, lastOutL = 0.0, lastOutR = 0.0;
    auto step = [&](double l, double r, double& outL, double& outR) {
        lastOutL = l - lastInL + coefficient * lastOutL;
        lastOutR = r - lastInR + coefficient * lastOutR;
        lastInL = l;
        lastInR = r;
        outL = lastOutL;
        outR = lastOutR;
    };
    if (loop) {
        buffer = processLoop(buffer, step);
        return;
    }
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        double l = 0.0, r = 0.0;
        step(buffer.left[i], buffer.right[i], l, r);
        buffer.left[i] = static_cast<float>(l);
        buffer.right[i] = static_cast<float>(r);
    }
}

double peakOf(const Stereo& buffer) {
    double peak = 0.0;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        peak = std::max(
            {peak, std::abs(static_cast<double>(buffer.left[i])), std::abs(static_cast<double>(buffer.right[i]))});
    }
    return peak;
}

// Both channels get the same gain, which keeps the stereo balance. A peak of 0.5 with a target of
// -1 dB gives 0.891 / 0.5, about 1.78. Silence is an error, as no gain could bring it to the
// target.
void normalise(Stereo& buffer, double peakDb) {
    double peak = peakOf(buffer);
    if (peak <= 0.0) {
        throw RecipeError("the recipe renders silence");
    }
    double g = dbToGain(peakDb) / peak;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        buffer.left[i] = static_cast<float>(buffer.left[i] * g);
        buffer.right[i] = static_cast<float>(buffer.right[i] * g);
    }
}

}  // namespace

// End of the last repeat of the longest-lasting layer. A delay of 0.1 s, three repeats 0.2 s apart
// and a life of 0.5 s end at 1.0 s. Repeats change pitch and level but not life, so only the last
// one matters. renderEffect sizes its buffer with this.
double voiceLength(const std::vector<Layer>& layers, const NoteContext& note) {
    double length = 0.0;
    for (const Layer& layer : layers) {
        double start = layer.delay + (layer.repeat - 1) * layer.repeatEvery;
        length = std::max(length, start + layerLife(layer, note.gate));
    }
    return length;
}

// Renders each layer and its repeats one at a time into the thread's scratch buffer and adds them
// to `target`, with `at` as the start of the note in samples. The target is added to, never
// cleared, so many notes can share one bus.
void addVoice(const std::vector<Layer>& layers, const NoteContext& note, Stereo& target, std::size_t at, bool loop,
              double rate) {
    Stereo& part = scratch().layer;
    for (const Layer& layer : layers) {
        double pitch = 1.0;
        double level = 1.0;
        for (int r = 0; r < layer.repeat; ++r) {
            // Derived from note, layer and repeat, so repeats differ from each other but a rerun
            // gives the same sound. The unsigned arithmetic may wrap around, which is well
            // defined.
            std::uint64_t seed =
                note.seed * 0x9E3779B97F4A7C15ull + layer.seed * 131ull + static_cast<unsigned>(r) * 7ull;
            renderLayer(layer, note, pitch, level, seed, rate, part);
            double start = layer.delay + r * layer.repeatEvery;
            mixInto(target, part, at + static_cast<std::size_t>(start * rate), 1.0, 1.0, loop);
            // Repeats compound: with a repeatGain of 0.5 the third one plays at 0.25.
            pitch *= layer.repeatPitch;
            level *= layer.repeatGain;
        }
    }
}

Stereo renderEffect(const EffectRecipe& recipe, double rate) {
    if (recipe.layers.empty()) {
        throw RecipeError("an effect needs at least one layer");
    }
    Stereo out;
    // The extra sample covers the rounding of start and length, which are converted to samples
    // separately.
    out.reset(static_cast<std::size_t>(std::ceil(voiceLength(recipe.layers, NoteContext{}) * rate)) + 1);
    addVoice(recipe.layers, NoteContext{}, out, 0, false, rate);
    applyFilters(out, recipe.filters, false, rate);
    applyDrive(out, recipe.drive);
    blockDc(out, false, rate);

    double tail = 0.0;
    if (recipe.echo) {
        // Counts the echoes until they fall to a thousandth: a feedback of 0.5 needs 10, so at
        // 0.25 s apart the tail is 2.5 s. The clamp keeps the logarithm away from 0 and infinity.
        double repeats = std::ceil(std::log(0.001) / std::log(std::clamp(recipe.echo->feedback, 0.01, 0.95)));
        tail += recipe.echo->time * repeats;
    }
    if (recipe.reverb) {
        tail += recipe.reverb->time + recipe.reverb->predelay;
    }
    std::size_t dryLength = out.size();
    // The buffer must grow before echo and reverb run, because they work in place and their tails
    // need somewhere to go.
    out.resize(dryLength + static_cast<std::size_t>(tail * rate));

    if (recipe.echo) {
        Echo echo(*recipe.echo, rate);
        for (std::size_t i = 0; i < out.size(); ++i) {
            double l = 0.0, r = 0.0;
            echo.process(out.left[i], out.right[i], l, r);
            out.left[i] = static_cast<float>(out.left[i] + l * recipe.echoMix);
            out.right[i] = static_cast<float>(out.right[i] + r * recipe.echoMix);
        }
    }
    // Runs on the buffer that already holds the echoes, so the echoes get reverb too.
    if (recipe.reverb) {
        Reverb reverb(*recipe.reverb, rate);
        for (std::size_t i = 0; i < out.size(); ++i) {
            double l = 0.0, r = 0.0;
            reverb.process(out.left[i], out.right[i], l, r);
            out.left[i] = static_cast<float>(out.left[i] + l * recipe.reverbMix);
            out.right[i] = static_cast<float>(out.right[i] + r * recipe.reverbMix);
        }
    }

    // Folded down before the peak is measured, so that trimming, fades and normalising all see the
    // signal that is kept. Both channels are filled with the same samples.
    if (recipe.channels == 1) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            float mono = 0.5f * (out.left[i] + out.right[i]);
            out.left[i] = mono;
            out.right[i] = mono;
        }
    }

    // Drop the inaudible end of the tail, then fade both ends.
    double peak = peakOf(out);
    // A thousandth of the peak. For pure silence the floor is 0 and nothing is trimmed, which
    // leaves it to normalise to report the error.
    double floor = peak * dbToGain(-60.0);
    std::size_t end = out.size();
    while (end > 0 && std::abs(out.left[end - 1]) < floor && std::abs(out.right[end - 1]) < floor) {
        --end;
    }
    // Keeps 10 ms after the last audible sample. The length limit comes next, so that the fade-out
    // falls on the final end even when the sound is cut; the silent lead is added later and does
    // not count towards it.
    end = std::min(out.size(), end + static_cast<std::size_t>(0.01 * rate));
    if (recipe.maxLength > 0.0) {
        end = std::min(end, static_cast<std::size_t>(recipe.maxLength * rate));
    }
    out.left.resize(end);
    out.right.resize(end);
    auto fadeIn = static_cast<std::size_t>(recipe.fadeIn * rate);
    auto fadeOut = std::min(end, static_cast<std::size_t>(recipe.fadeOut * rate));
    for (std::size_t i = 0; i < end; ++i) {
        double g = 1.0;
        if (i < fadeIn) {
            g *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeIn);
        }
        // The gain reaches exactly 0 at the last sample. In a very short sound both fades may
        // cover the same sample and then multiply.
        if (i + fadeOut >= end) {
            double x = static_cast<double>(end - 1 - i) / std::max<std::size_t>(1, fadeOut);
            g *= 0.5 - 0.5 * std::cos(std::numbers::pi * x);
        }
        out.left[i] = static_cast<float>(out.left[i] * g);
        out.right[i] = static_cast<float>(out.right[i] * g);
    }
    // Comes after the fades, since they can lower the loudest sample.
    normalise(out, recipe.peakDb);

    // A few milliseconds of silence in front: the encoder smears a sharp
    // attack slightly backwards in time, and this keeps the smear from
    // becoming a step at the very first sample.
    auto lead = static_cast<std::size_t>(recipe.lead * rate);
    out.left.insert(out.left.begin(), lead, 0.0f);
    out.right.insert(out.right.begin(), lead, 0.0f);
    return out;
}

namespace {

// Finds the chord sounding at a beat, repeating the progression as often as needed. With two spans
// of 4 beats, beat 13 becomes 5 and falls 1 beat into the second. The small tolerance gives a beat
// that rounding left just short of a boundary to the next chord. The progression must not be
// empty.
const Chord& chordAt(const MusicRecipe& music, double beat) {
    double total = 0.0;
    for (const auto& span : music.progression) {
        total += span.beats;
    }
    double at = std::fmod(beat, total);
    for (const auto& span : music.progression) {
        if (at < span.beats - 1e-9) {
            return music.chords[span.chord];
        }
        at -= span.beats;
    }
    return music.chords[music.progression.back().chord];
}

// One pitch to play, with start and length in seconds of loop time. A chord step becomes several
// of these.
struct NoteEvent {
    double start = 0.0;
    double length = 0.0;
    int midi = 60;
    double velocity = 1.0;
};

// Turns a part's step pattern into notes. The pattern restarts with each bar range and repeats
// until the range is full, so it must not be empty. Bars 5 to 8 with a meter of 4 and a grid of 4
// begin at step 64 and cover 64 steps.
std::vector<NoteEvent> expandPart(const MusicRecipe& music, const Part& part) {
    std::vector<NoteEvent> events;
    Random random(part.seed);
    double stepSeconds = music.beatSeconds() / part.grid;
    double loopSeconds = music.bars * music.meter * music.beatSeconds();
    const auto& steps = part.steps;
    for (auto [first, last] : part.bars) {
        long begin = static_cast<long>(first - 1) * music.meter * part.grid;
        long count = static_cast<long>(last - first + 1) * music.meter * part.grid;
        for (long k = 0; k < count; ++k) {
            const Step& step = steps[static_cast<std::size_t>(k) % steps.size()];
            if (step.kind == Step::Kind::Rest || step.kind == Step::Kind::Tie) {
                continue;
            }
            // Ties lengthen the note before them. The search follows the pattern into its next
            // repeat but stops at the end of the bar range, and a tie with no note before it is
            // simply silent.
            long held = 1;
            while (k + held < count &&
                   steps[static_cast<std::size_t>(k + held) % steps.size()].kind == Step::Kind::Tie) {
                ++held;
            }
            double start = (begin + k) * stepSeconds;
            double length = held * stepSeconds * part.gate;
            double velocity = step.velocity;
            if (part.humanize > 0.0) {
                start += part.humanize * random.bipolar();
                velocity *= 1.0 + 0.08 * random.bipolar();
            }
            // A first note moved early has a negative start; adding one loop length before the
            // modulo puts it at the end, so -0.004 s in a 32 s loop becomes 31.996.
            start = std::fmod(start + loopSeconds, loopSeconds);
            // Looked up from the exact grid step rather than the humanized start, so a note nudged
            // over a bar line keeps its own chord.
            const Chord& chord = chordAt(music, (begin + k) / static_cast<double>(part.grid));
            std::vector<int> notes;
            switch (step.kind) {
                case Step::Kind::Note:
                    notes.push_back(step.midi + 12 * part.octave);
                    break;
                case Step::Kind::Hit:
                    notes.push_back(60);
                    break;
                case Step::Kind::Degree: {
                    auto size = static_cast<int>(chord.notes.size());
                    // Degrees beyond the chord climb into higher octaves: on the notes 60, 64, 67
                    // a degree of 4 is the second note one octave up, 76.
                    int octave = step.degree / size + step.octave + part.octave;
                    notes.push_back(chord.notes[static_cast<std::size_t>(step.degree % size)] + 12 * octave);
                    break;
                }
                case Step::Kind::Chord:
                    for (int note : chord.notes) {
                        notes.push_back(note + 12 * part.octave);
                    }
                    break;
                default:
                    break;
            }
            for (std::size_t j = 0; j < notes.size(); ++j) {
                // Strumming delays each further note of a chord. A start pushed past the end of
                // the loop is wrapped when it is mixed.
                events.push_back({start + j * part.strum, length, notes[j], velocity});
            }
        }
    }
    return events;
}

}  // namespace

Stereo renderMusic(const MusicRecipe& music, double rate) {
    double beat = music.beatSeconds();
    // Every bus has this one length, so adding buses at offset 0 is a plain sum. Sixteen bars of
    // four beats at tempo 100 last 38.4 s, or 1843200 samples at a rate of 48000. The loop must
    // hold at least one sample.
    auto n = static_cast<std::size_t>(std::llround(music.bars * music.meter * beat * rate));
    Stereo mix, reverbSend, echoSend;
    mix.resize(n);
    reverbSend.resize(n);
    echoSend.resize(n);

    // SOUNDGEN_SOLO=name renders one part alone, unnormalised, to judge the balance of a mix.
    const char* solo = std::getenv("SOUNDGEN_SOLO");
    for (std::size_t p = 0; p < music.parts.size(); ++p) {
        const Part& part = music.parts[p];
        if (solo && part.name != solo) {
            continue;
        }
        const Instrument& instrument = music.instruments[part.instrument];
        const std::vector<NoteEvent> events = expandPart(music, part);
        // The notes are shared out over a fixed number of threads, each with
        // its own bus, and the buses are summed in a fixed order: the result
        // does not depend on the machine or on the scheduling.
        std::array<Stereo, kNoteThreads> shards;
        {
            // Leaving this scope joins the threads, so all shards are finished before they are
            // summed.
            std::vector<std::jthread> workers;
            for (std::size_t w = 0; w < kNoteThreads; ++w) {
                // `w` is captured by value because the loop variable moves on while the thread
                // runs. Each worker writes only its own shard and only reads what it shares.
                workers.emplace_back([&, w] {
                    shards[w].reset(n);
                    // Notes are dealt out in turn: of ten events, worker 1 takes 1, 5 and 9.
                    for (std::size_t e = w; e < events.size(); e += kNoteThreads) {
                        const NoteEvent& event = events[e];
                        NoteContext note;
                        note.frequency = midiToHz(event.midi);
                        note.gate = event.length;
                        note.velocity = event.velocity;
                        note.loopTime = event.start;
                        // Built from the part and the note's index, not from the worker, so each
                        // note sounds the same whichever thread plays it.
                        note.seed = part.seed * 1000003ull + e;
                        addVoice(instrument.layers, note, shards[w], static_cast<std::size_t>(event.start * rate), true,
                                 rate);
                    }
                });
            }
        }
        Stereo& bus = shards[0];
        for (std::size_t w = 1; w < kNoteThreads; ++w) {
            mixIntoLoop(bus, shards[w], 0, 1.0, 1.0);
        }
        // The pump: the part dips on every beat and swells back, as if the
        // kick pushed it aside. Beats fit the loop exactly, so this is seamless.
        if (part.duck > 0.0) {
            double attack = 0.008;
            double release = music.duckRelease * beat;
            for (std::size_t i = 0; i < n; ++i) {
                double t = std::fmod(i / rate, beat);
                // Drops over 8 ms, then recovers along a squared curve. At tempo 100 with a
                // duckRelease of 0.3 the recovery takes 0.18 s; halfway through it env is 0.25, so
                // a duck of 0.8 leaves a gain of 0.8.
                double env = t < attack ? t / attack : std::max(0.0, 1.0 - (t - attack) / release);
                if (t >= attack) {
                    env *= env;
                }
                double g = 1.0 - part.duck * env;
                bus.left[i] = static_cast<float>(bus.left[i] * g);
                bus.right[i] = static_cast<float>(bus.right[i] * g);
            }
        }
        // A balance control, unlike panGains: it turns down the far side and never raises the near
        // one. A pan of 0.5 gives 0.5 left and 1 right.
        double gl = part.gain * std::min(1.0, 1.0 - part.pan);
        double gr = part.gain * std::min(1.0, 1.0 + part.pan);
        mixIntoLoop(mix, bus, 0, gl, gr);
        // Sends are taken after pump, gain and pan, so they follow the part's place and level in
        // the mix.
        if (part.reverb > 0.0) {
            mixIntoLoop(reverbSend, bus, 0, gl * part.reverb, gr * part.reverb);
        }
        if (part.echo > 0.0) {
            mixIntoLoop(echoSend, bus, 0, gl * part.echo, gr * part.echo);
        }
    }

    Echo echo(music.echo, rate);
    Stereo echoed =
        processLoop(echoSend, [&](double l, double r, double& ol, double& orr) { echo.process(l, r, ol, orr); });
    mixIntoLoop(mix, echoed, 0, 1.0, 1.0);
    // Must happen before the reverb reads its send, so that the echoes get some reverb as well.
    mixIntoLoop(reverbSend, echoed, 0, 0.4, 0.4);

    Reverb reverb(music.reverb, rate);
    Stereo wet =
        processLoop(reverbSend, [&](double l, double r, double& ol, double& orr) { reverb.process(l, r, ol, orr); });
    mixIntoLoop(mix, wet, 0, music.reverbReturn, music.reverbReturn);

    applyFilters(mix, music.filters, true, rate);
    blockDc(mix, true, rate);
    if (music.drive > 0.0) {
        // Normalise first so that the drive means the same for every mix.
        normalise(mix, 0.0);
        applyDrive(mix, music.drive);
    }
    // Solo skips this final step alone; with a drive above 0 the mix has already been brought to
    // full scale once.
    if (!solo) {
        normalise(mix, music.peakDb);
    }

    // The game starts the loop from silence the first time it plays. Rather
    // than open on whatever the first downbeat holds, the file starts a few
    // milliseconds early, at the quietest sample of the end of the last bar.
    // Rotating a loop keeps it seamless.
    auto search = std::min(n - 1, static_cast<std::size_t>(0.03 * rate));
    std::size_t start = 0;
    double quietest = std::abs(mix.left[0]) + std::abs(mix.right[0]);
    for (std::size_t i = n - search; i < n; ++i) {
        double level = std::abs(mix.left[i]) + std::abs(mix.right[i]);
        if (level < quietest) {
            quietest = level;
            start = i;
        }
    }
    // Both channels turn by the same amount to stay aligned. If the quietest sample is 100 before
    // the end, those 100 samples open the file and the downbeat follows at sample 100.
    std::rotate(mix.left.begin(), mix.left.begin() + static_cast<std::ptrdiff_t>(start), mix.left.end());
    std::rotate(mix.right.begin(), mix.right.begin() + static_cast<std::ptrdiff_t>(start), mix.right.end());
    return mix;
}

}  // namespace soundgen
