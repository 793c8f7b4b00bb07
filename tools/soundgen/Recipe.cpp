// Reader for the recipe text format (described in README.md). One statement
// per line; a word that starts with `#` starts a comment. Times may carry
// `ms` or `b` (beats, music only), gains `dB`. Envelopes are written as
// value@time points.
#include "Recipe.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>

namespace soundgen {

double Envelope::at(double t) const {
    if (points.empty()) {
        return 0.0;
    }
    // Settling every `t` up to the first point here means the loop can start at index 1 and use
    // `points[i - 1]` as the start of the segment.
    if (points.size() == 1 || t <= points.front().first) {
        return points.front().second;
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        const auto& [t1, v1] = points[i];
        // The strict comparison picks the first point later than `t`, so t0 <= t < t1 and the
        // division below cannot be by zero. Two points at the same time therefore form a jump: at
        // exactly that time the later one applies.
        if (t < t1) {
            const auto& [t0, v0] = points[i - 1];
            double x = (t - t0) / (t1 - t0);
            // Interpolates by ratio, which moves evenly in octaves: halfway from 100 to 400 is
            // 200, where the linear branch would give 250. A ratio needs both ends above zero, so
            // a segment that touches zero or goes negative falls back to the straight line.
            if (logarithmic && v0 > 0.0 && v1 > 0.0) {
                return v0 * std::pow(v1 / v0, x);
            }
            return v0 + (v1 - v0) * x;
        }
    }
    return points.back().second;
}

namespace {

// One word of a statement, cut at its first `=`. Plain values keep their position in the list,
// while keyed ones are looked up by name.
struct Token {
    std::string key;  // empty for plain values
    std::string value;
};

// Works in two passes: the constructor cuts the text into words, then `parse` interprets them line
// by line. What a line means depends on the lines before it, through `m_kindKnown`, `m_context`
// and `m_beat`, and `parse` does not reset these, so a parser serves for one call.
class Parser {
public:
    explicit Parser(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            // A comment starts at a `#` that begins a word, so sharps (C#4) survive.
            for (std::size_t i = 0; i < line.size(); ++i) {
                // The cast matters because `std::isspace` is undefined for negative values, which
                // bytes of non-ASCII text can have where `char` is signed.
                if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
                    line.erase(i);
                    break;
                }
            }
            std::istringstream words(line);
            std::vector<std::string> tokens;
            std::string word;
            while (words >> word) {
                tokens.push_back(word);
            }
            // Blank and comment-only lines are stored too, as empty lists, so that an index into
            // `m_lines` plus one is the line number in the text.
            m_lines.push_back(std::move(tokens));
        }
    }

    // The first line with words on it fixes the kind of recipe, and each later one goes to
    // `effectLine` or `musicLine`. The index is the member `m_line` because `fail` reads it to
    // name the current line.
    Recipe parse() {
        for (m_line = 0; m_line < m_lines.size(); ++m_line) {
            const auto& tokens = m_lines[m_line];
            if (tokens.empty()) {
                continue;
            }
            if (!m_kindKnown) {
                if (tokens[0] == "effect") {
                    m_recipe = EffectRecipe{};
                } else if (tokens[0] == "music") {
                    m_recipe = MusicRecipe{};
                } else {
                    fail("a recipe starts with `effect` or `music`");
                }
                m_kindKnown = true;
                continue;
            }
            if (auto* effect = std::get_if<EffectRecipe>(&m_recipe)) {
                effectLine(*effect, tokens);
            } else {
                musicLine(std::get<MusicRecipe>(m_recipe), tokens);
            }
        }
        if (!m_kindKnown) {
            throw RecipeError("empty recipe");
        }
        // Only music is checked for an open block. An effect has no `end`, so it normally finishes
        // with the context still at `Layer`.
        if (auto* music = std::get_if<MusicRecipe>(&m_recipe)) {
            if (m_context != Context::Top) {
                throw RecipeError("missing `end` at the end of the recipe");
            }
            // These errors concern the recipe as a whole, so they are thrown without a line number
            // instead of through `fail`.
            if (music->chords.empty() || music->progression.empty()) {
                throw RecipeError("music needs chords and a progression");
            }
        }
        return m_recipe;
    }

private:
    // Says which block the current line belongs to. Effects use only `Top` and `Layer`; in music
    // `Layer` lies inside an instrument, and `end` leads back to `Top` from the three others.
    enum class Context { Top, Layer, Instrument, Part };

    // Being `[[noreturn]]`, it lets callers go on as if the bad case were gone, for example by
    // using a map iterator right after checking it.
    [[noreturn]] void fail(const std::string& message) const {
        throw RecipeError("line " + std::to_string(m_line + 1) + ": " + message);
    }

    // The whole text has to be consumed, so an empty string and `12x` are both errors, while forms
    // `strtod` knows, such as `-3` or `1e3`, pass.
    double number(const std::string& text) const {
        char* end = nullptr;
        double value = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || *end != '\0') {
            fail("`" + text + "` is not a number");
        }
        return value;
    }

    // Returns seconds whatever the unit: `250ms` gives 0.25, and `0.25s` and `0.25` give the same.
    // With a beat of 0.5 seconds, `3b` gives 1.5.
    double time(const std::string& text) const {
        // The text must be longer than the suffix, so a lone `ms` or `b` has no number to offer
        // and ends as an error in `number`.
        auto ends = [&](const std::string& suffix) {
            return text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
        };
        // `ms` has to be tried before `s`: `20ms` also ends in `s`, and cutting one letter would
        // leave `20m`, which is not a number.
        if (ends("ms")) {
            return number(text.substr(0, text.size() - 2)) / 1000.0;
        }
        if (ends("b")) {
            // `m_beat` stays 0 until a `tempo` line sets it, and effects have no such line, so
            // beat times fail there. Beats turn into seconds as they are read, so a later `tempo`
            // does not change times already parsed.
            if (m_beat <= 0.0) {
                fail("beat times need a `tempo` first");
            }
            return number(text.substr(0, text.size() - 1)) * m_beat;
        }
        if (ends("s")) {
            return number(text.substr(0, text.size() - 1));
        }
        return number(text);
    }

    // A plain number is a linear factor and `dB` is converted to one: `-20dB` and `0.1` mean the
    // same. The suffix is case-sensitive.
    double gain(const std::string& text) const {
        if (text.size() > 2 && text.compare(text.size() - 2, 2, "dB") == 0) {
            return dbToGain(number(text.substr(0, text.size() - 2)));
        }
        return number(text);
    }

    // Starts at word `from`, which lets callers skip the keyword, or the keyword and a name. Only
    // the first `=` splits, so `a=b=c` becomes key `a` with value `b=c`.
    static std::vector<Token> split(const std::vector<std::string>& tokens, std::size_t from) {
        std::vector<Token> out;
        for (std::size_t i = from; i < tokens.size(); ++i) {
            auto eq = tokens[i].find('=');
            if (eq == std::string::npos) {
                out.push_back({"", tokens[i]});
            } else {
                out.push_back({tokens[i].substr(0, eq), tokens[i].substr(eq + 1)});
            }
        }
        return out;
    }

    // `want` is a minimum. Extra values are returned as well, which is how callers offer optional
    // trailing ones; keyed words are passed over.
    std::vector<double> values(const std::vector<Token>& tokens, std::size_t want) const {
        std::vector<double> out;
        for (const auto& token : tokens) {
            if (token.key.empty()) {
                out.push_back(number(token.value));
            }
        }
        if (out.size() < want) {
            fail("expected " + std::to_string(want) + " values");
        }
        return out;
    }

    // Reads the plain words as points and skips keyed ones, because `filter` passes its options in
    // the same list. A word without `@` is a point at time 0, so a single `440` makes a constant.
    Envelope envelope(const std::vector<Token>& tokens, bool logarithmic) const {
        Envelope env;
        env.logarithmic = logarithmic;
        for (const auto& token : tokens) {
            if (!token.key.empty()) {
                continue;
            }
            auto at = token.value.find('@');
            // With no `@`, `at` is `npos` and `substr` takes the whole word, so one expression
            // serves both forms.
            double value = number(token.value.substr(0, at));
            double when = at == std::string::npos ? 0.0 : time(token.value.substr(at + 1));
            // `Envelope::at` relies on times in ascending order. Equal times are allowed and make
            // a jump. A value without `@` counts as time 0, so it is rejected after any later
            // point.
            if (!env.points.empty() && when < env.points.back().first) {
                fail("envelope times must not go backwards");
            }
            env.points.emplace_back(when, value);
        }
        if (env.points.empty()) {
            fail("an envelope needs at least one value");
        }
        return env;
    }

    Filter filter(FilterMode mode, const std::vector<Token>& tokens) const {
        Filter f;
        f.mode = mode;
        // Logarithmic, so that a sweep covers equal musical intervals in equal times.
        f.cutoff = envelope(tokens, true);
        for (const auto& token : tokens) {
            if (token.key == "q") {
                f.q = number(token.value);
            } else if (token.key == "keytrack") {
                f.keytrack = number(token.value);
            } else if (token.key == "stages") {
                f.stages = static_cast<int>(number(token.value));
            } else if (token.key == "lfo") {
                // `lfo=2s:0.5` sets a period of 2 seconds and a depth of 0.5. The period goes
                // through `time`, so it may also be given in `ms` or `b`.
                auto colon = token.value.find(':');
                if (colon == std::string::npos) {
                    fail("lfo=period:octaves");
                }
                f.lfoPeriod = time(token.value.substr(0, colon));
                f.lfoDepth = number(token.value.substr(colon + 1));
            } else if (!token.key.empty()) {
                fail("unknown filter option `" + token.key + "`");
            }
        }
        return f;
    }

    // Returns false, with `filters` untouched, when the key names no filter. Callers can therefore
    // put it in their chains of keywords and report an unknown setting themselves. Each filter
    // line appends, so the written order is kept.
    bool filterLine(std::vector<Filter>& filters, const std::string& key, const std::vector<Token>& args) const {
        static const std::map<std::string, FilterMode> kModes = {
            {"lowpass", FilterMode::Low}, {"highpass", FilterMode::High}, {"bandpass", FilterMode::Band}};
        auto mode = kModes.find(key);
        if (mode == kModes.end()) {
            return false;
        }
        filters.push_back(filter(mode->second, args));
        return true;
    }

    // Options left out keep the defaults of `ReverbSettings`. `mix` is not part of that struct, so
    // it is written through the pointer, and only when the option appears. A plain word has an
    // empty key and ends as an unknown option.
    ReverbSettings reverbSettings(const std::vector<Token>& args, double* mix) const {
        ReverbSettings r;
        for (const auto& token : args) {
            if (token.key == "time") {
                r.time = time(token.value);
            } else if (token.key == "size") {
                r.size = number(token.value);
            } else if (token.key == "damp") {
                r.damp = number(token.value);
            } else if (token.key == "predelay") {
                r.predelay = time(token.value);
            } else if (token.key == "mix" && mix) {
                *mix = gain(token.value);
            } else {
                fail("unknown reverb option `" + token.key + "`");
            }
        }
        return r;
    }

    // Works like `reverbSettings`. The `echo` line of music passes a null `mix`, which makes
    // `mix=` an unknown option there.
    EchoSettings echoSettings(const std::vector<Token>& args, double* mix) const {
        EchoSettings e;
        for (const auto& token : args) {
            if (token.key == "time") {
                e.time = time(token.value);
            } else if (token.key == "feedback") {
                e.feedback = number(token.value);
            } else if (token.key == "damp") {
                e.damp = number(token.value);
            } else if (token.key == "spread") {
                e.spread = number(token.value);
            } else if (token.key == "mix" && mix) {
                *mix = gain(token.value);
            } else {
                fail("unknown echo option `" + token.key + "`");
            }
        }
        return e;
    }

    // Applies one statement to a layer, for effects and instruments alike. Most settings replace
    // the earlier value when repeated, but `partials` and the filters add to their lists.
    void layerLine(Layer& layer, const std::string& key, const std::vector<Token>& args) {
        // Returns the first match, or null if the option is absent. The pointer refers into
        // `args`, so it is valid only during this call.
        auto option = [&](const std::string& name) -> const std::string* {
            for (const auto& token : args) {
                if (token.key == name) {
                    return &token.value;
                }
            }
            return nullptr;
        };
        if (key == "osc") {
            if (args.empty()) {
                fail("osc needs a kind");
            }
            static const std::map<std::string, Wave> kWaves = {
                {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw}, {"square", Wave::Square}};
            const std::string& kind = args[0].value;
            if (auto wave = kWaves.find(kind); wave != kWaves.end()) {
                layer.source = Source::Wave;
                layer.wave = wave->second;
            } else if (kind == "noise") {
                layer.source = Source::Noise;
            } else if (kind == "fm") {
                layer.source = Source::Fm;
            } else if (kind == "additive") {
                layer.source = Source::Additive;
            } else if (kind == "bubbles") {
                layer.source = Source::Bubbles;
            } else {
                fail("unknown oscillator `" + kind + "`");
            }
            if (auto* w = option("width")) {
                layer.width = number(*w);
            }
            if (auto* c = option("colour")) {
                static const std::map<std::string, NoiseColour> kColours = {
                    {"white", NoiseColour::White}, {"pink", NoiseColour::Pink}, {"brown", NoiseColour::Brown}};
                auto colour = kColours.find(*c);
                if (colour == kColours.end()) {
                    fail("unknown noise colour `" + *c + "`");
                }
                layer.colour = colour->second;
            }
            if (auto* r = option("ratio")) {
                layer.ratio = number(*r);
            }
        } else if (key == "freq") {
            // Logarithmic, so that a glide is even in pitch: halfway from 220 to 880 is 440, one
            // octave from each end.
            layer.freq = envelope(args, true);
        } else if (key == "fixed") {
            layer.fixed = true;
        } else if (key == "amp") {
            // Linear, since an amplitude usually starts or ends at zero, where no ratio exists.
            layer.amp = envelope(args, false);
        } else if (key == "decay") {
            layer.decay = time(args.at(0).value);
        } else if (key == "adsr") {
            if (args.size() != 4) {
                fail("adsr attack decay sustain release");
            }
            // The third value is a level, so it goes through `number`, while the three others are
            // times and accept units.
            layer.adsr = Adsr{time(args[0].value), time(args[1].value), number(args[2].value), time(args[3].value)};
        } else if (key == "hold") {
            layer.hold = time(args.at(0).value);
        } else if (key == "index") {
            layer.index = envelope(args, false);
        } else if (key == "ratio") {
            layer.ratio = number(args.at(0).value);
        } else if (key == "partials") {
            // Each word is ratio:level, and the level defaults to 1. `1 2:0.5` gives a partial at
            // ratio 1 with level 1 and another at ratio 2 with level 0.5.
            for (const auto& token : args) {
                auto colon = token.value.find(':');
                double r = number(token.value.substr(0, colon));
                double level = colon == std::string::npos ? 1.0 : number(token.value.substr(colon + 1));
                layer.partials.emplace_back(r, level);
            }
        } else if (key == "partialdecay") {
            layer.partialDecay = number(args.at(0).value);
        } else if (key == "bubbles") {
            // Changes only the options named and leaves the source alone; the layer plays bubbles
            // only if an `osc bubbles` line selects them.
            BubbleCloud& b = layer.bubbles;
            for (const auto& token : args) {
                if (token.key == "count") {
                    b.count = static_cast<int>(number(token.value));
                } else if (token.key == "from") {
                    b.from = time(token.value);
                } else if (token.key == "to") {
                    b.to = time(token.value);
                } else if (token.key == "low") {
                    b.low = number(token.value);
                } else if (token.key == "high") {
                    b.high = number(token.value);
                } else if (token.key == "rise") {
                    b.rise = number(token.value);
                } else if (token.key == "ring") {
                    b.ring = time(token.value);
                } else if (token.key == "shape") {
                    b.shape = number(token.value);
                } else {
                    fail("unknown bubbles option `" + token.key + "`");
                }
            }
        } else if (key == "unison") {
            auto v = values(args, 2);
            // The cast drops any fraction and the lower bound is one voice, so `unison 0 10` still
            // gives one.
            layer.unison = std::max(1, static_cast<int>(v[0]));
            layer.detune = v[1];
            // An omitted third value sets the spread to 0, even if an earlier `unison` line had
            // given one.
            layer.spread = v.size() > 2 ? v[2] : 0.0;
        } else if (key == "vibrato") {
            auto v = values(args, 2);
            layer.vibratoRate = v[0];
            layer.vibratoCents = v[1];
            layer.vibratoDelay = v.size() > 2 ? v[2] : 0.0;
        } else if (key == "tremolo") {
            auto v = values(args, 2);
            layer.tremoloRate = v[0];
            layer.tremoloDepth = v[1];
        } else if (filterLine(layer.filters, key, args)) {
        } else if (key == "drive") {
            layer.drive = number(args.at(0).value);
        } else if (key == "gain") {
            layer.gain = gain(args.at(0).value);
        } else if (key == "pan") {
            layer.pan = number(args.at(0).value);
        } else if (key == "delay") {
            layer.delay = time(args.at(0).value);
        } else if (key == "length") {
            layer.length = time(args.at(0).value);
        } else if (key == "repeat") {
            if (args.size() < 2) {
                fail("repeat count every [gain] [pitch]");
            }
            layer.repeat = static_cast<int>(number(args[0].value));
            layer.repeatEvery = time(args[1].value);
            // Gain and pitch are optional and default to the neutral factor 1, so `repeat 3 80ms`
            // repeats without change.
            layer.repeatGain = args.size() > 2 ? gain(args[2].value) : 1.0;
            layer.repeatPitch = args.size() > 3 ? number(args[3].value) : 1.0;
        } else if (key == "seed") {
            layer.seed = static_cast<std::uint32_t>(number(args.at(0).value));
        } else {
            fail("unknown layer setting `" + key + "`");
        }
    }

    // Once the first `layer` line is read, every later line belongs to a layer, so settings of the
    // whole effect have to come before it. The position decides between words used at both levels:
    // `length` sets `maxLength` above the first layer and the layer's own length below it.
    void effectLine(EffectRecipe& effect, const std::vector<std::string>& tokens) {
        const std::string& key = tokens[0];
        auto args = split(tokens, 1);
        if (key == "layer") {
            effect.layers.emplace_back();
            // The size already counts the new layer, so the defaults are 7919, 15838 and so on,
            // and differ between layers. They depend on position: inserting a layer shifts the
            // seeds of those after it unless they have a `seed` line.
            effect.layers.back().seed = static_cast<std::uint32_t>(effect.layers.size() * 7919);
            m_context = Context::Layer;
            return;
        }
        if (m_context == Context::Layer) {
            layerLine(effect.layers.back(), key, args);
            return;
        }
        if (key == "channels") {
            effect.channels = static_cast<int>(number(args.at(0).value));
        } else if (key == "peak") {
            effect.peakDb = number(args.at(0).value);
        } else if (key == "fade") {
            effect.fadeIn = time(args.at(0).value);
            effect.fadeOut = time(args.at(1).value);
        } else if (key == "length") {
            effect.maxLength = time(args.at(0).value);
        } else if (key == "lead") {
            effect.lead = time(args.at(0).value);
        } else if (key == "reverb") {
            effect.reverb = reverbSettings(args, &effect.reverbMix);
        } else if (key == "echo") {
            effect.echo = echoSettings(args, &effect.echoMix);
        } else if (key == "drive") {
            effect.drive = number(args.at(0).value);
        } else if (!filterLine(effect.filters, key, args)) {
            fail("unknown effect setting `" + key + "`");
        }
    }

    // Accepts a capital letter, an optional `#` or `b`, and an octave, with nothing after it.
    // Anything else gives `nullopt` instead of an error, so that each caller can word its own
    // message.
    static std::optional<int> noteNumber(const std::string& text) {
        static const std::map<char, int> kPitch = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                                   {'G', 7}, {'A', 9}, {'B', 11}};
        if (text.empty()) {
            return std::nullopt;
        }
        auto pitch = kPitch.find(text[0]);
        if (pitch == kPitch.end()) {
            return std::nullopt;
        }
        std::size_t i = 1;
        int pc = pitch->second;
        // The accidental may leave the range 0 to 11, and the sum below still comes out right:
        // `B#4` gives 60 + 12 = 72, the same as `C5`, and `Cb4` gives 59, the same as `B3`.
        if (i < text.size() && text[i] == '#') {
            ++pc;
            ++i;
        } else if (i < text.size() && text[i] == 'b') {
            --pc;
            ++i;
        }
        // The octave is required. The check also keeps `strtol` from accepting a leading space or
        // plus sign.
        if (i >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '-')) {
            return std::nullopt;
        }
        char* end = nullptr;
        long octave = std::strtol(text.c_str() + i, &end, 10);
        // A lone `-` is caught here too: `strtol` converts nothing and leaves `end` at the sign.
        if (*end != '\0') {
            return std::nullopt;
        }
        // Octave -1 starts at 0, so `C4` is 60 and `A4` is 69, the numbering `midiToHz` expects.
        return static_cast<int>(12 * (octave + 1) + pc);
    }

    // Takes its text by value because the accent marks are stripped from the end before the rest
    // is matched. Marks multiply, so `C4!!` is 1.3 * 1.3 = 1.69 times the default velocity.
    Step step(std::string text) const {
        Step s;
        while (!text.empty() && (text.back() == '!' || text.back() == '?')) {
            s.velocity *= text.back() == '!' ? 1.3 : 0.6;
            text.pop_back();
        }
        if (text == ".") {
            s.kind = Step::Kind::Rest;
        } else if (text == "-") {
            s.kind = Step::Kind::Tie;
        } else if (text == "c") {
            s.kind = Step::Kind::Chord;
        } else if (text == "x" || text == "X" || text == "o" || text == "g") {
            s.kind = Step::Kind::Hit;
            // The letter scales the velocity on top of any marks: `X!` also reaches 1.69 times the
            // default, and `g` is the quietest at 0.35.
            s.velocity *= text == "X" ? 1.3 : text == "x" ? 1.0 : text == "o" ? 0.6 : 0.35;
        } else if (std::isdigit(static_cast<unsigned char>(text[0]))) {
            s.kind = Step::Kind::Degree;
            // The degree is a single digit and the rest may only be octave marks: `5''` is degree
            // 5 two octaves up, `3,` is degree 3 one octave down, and `12` is an error.
            s.degree = text[0] - '0';
            for (std::size_t i = 1; i < text.size(); ++i) {
                if (text[i] == '\'') {
                    ++s.octave;
                } else if (text[i] == ',') {
                    --s.octave;
                } else {
                    fail("bad chord step `" + text + "`");
                }
            }
        } else if (auto note = noteNumber(text)) {
            // Note names need a capital letter, so they do not clash with the lower-case steps
            // above: `g` is a hit, `G4` a note.
            s.kind = Step::Kind::Note;
            s.midi = *note;
        } else {
            // A word made only of marks, such as `!`, also ends here, because stripping leaves it
            // empty.
            fail("bad step `" + text + "`");
        }
        return s;
    }

    // Looks up instruments and checks bar ranges against what has been read so far, so the
    // `instrument` blocks and the `bars` line have to come before the parts that depend on them.
    void partOptions(MusicRecipe& music, Part& part, const std::vector<Token>& args) {
        for (const auto& token : args) {
            const std::string& v = token.value;
            if (token.key == "instrument") {
                bool found = false;
                for (std::size_t i = 0; i < music.instruments.size(); ++i) {
                    if (music.instruments[i].name == v) {
                        // Stores the index. The search runs on after a match, so among instruments
                        // of the same name the last one counts.
                        part.instrument = i;
                        found = true;
                    }
                }
                if (!found) {
                    fail("no instrument `" + v + "`");
                }
            } else if (token.key == "bars") {
                // `bars=1-4,7` becomes the pairs (1, 4) and (7, 7). Bars count from 1 and both
                // ends are included.
                std::stringstream ranges(v);
                std::string range;
                while (std::getline(ranges, range, ',')) {
                    auto dash = range.find('-');
                    int a = static_cast<int>(number(range.substr(0, dash)));
                    int b = dash == std::string::npos ? a : static_cast<int>(number(range.substr(dash + 1)));
                    if (a < 1 || b < a || b > music.bars) {
                        fail("bar range `" + range + "` is outside the loop");
                    }
                    part.bars.emplace_back(a, b);
                }
            } else if (token.key == "grid") {
                part.grid = static_cast<int>(number(v));
            } else if (token.key == "octave") {
                part.octave = static_cast<int>(number(v));
            } else if (token.key == "gain") {
                part.gain = gain(v);
            } else if (token.key == "pan") {
                part.pan = number(v);
            } else if (token.key == "reverb") {
                part.reverb = gain(v);
            } else if (token.key == "echo") {
                part.echo = gain(v);
            } else if (token.key == "gate") {
                part.gate = number(v);
            } else if (token.key == "duck") {
                part.duck = number(v);
            } else if (token.key == "strum") {
                part.strum = time(v);
            } else if (token.key == "humanize") {
                part.humanize = time(v);
            } else if (token.key == "seed") {
                part.seed = static_cast<std::uint32_t>(number(v));
            } else {
                fail("unknown part option `" + (token.key.empty() ? v : token.key) + "`");
            }
        }
        // Without a `bars` option the part covers the whole loop, at the length known when the
        // `part` line is read.
        if (part.bars.empty()) {
            part.bars.emplace_back(1, music.bars);
        }
    }

    // Acts as a small state machine on `m_context`: blocks open from the top level and `end`
    // closes them. The `Part` case comes first because lines there hold steps, so no other keyword
    // is recognised until the block is closed.
    void musicLine(MusicRecipe& music, const std::vector<std::string>& tokens) {
        const std::string& key = tokens[0];
        auto args = split(tokens, 1);
        if (m_context == Context::Part) {
            if (key == "end") {
                if (music.parts.back().steps.empty()) {
                    fail("part without steps");
                }
                m_context = Context::Top;
                return;
            }
            for (const auto& word : tokens) {
                // The `|` signs only help the reader; they are dropped without checking that they
                // fall on bar lines.
                if (word != "|") {
                    music.parts.back().steps.push_back(step(word));
                }
            }
            return;
        }
        // An instrument line and its layers share this branch, so a new `layer` ends the previous
        // one and a single `end` closes the whole instrument.
        if (m_context == Context::Instrument || m_context == Context::Layer) {
            auto& instrument = music.instruments.back();
            if (key == "end") {
                if (instrument.layers.empty()) {
                    fail("instrument without layers");
                }
                m_context = Context::Top;
            } else if (key == "layer") {
                instrument.layers.emplace_back();
                // Mixes both counts so that layers of different instruments start apart: the first
                // layer of the first instrument gets 1009 + 7919 = 8928, that of the second 9937.
                instrument.layers.back().seed =
                    static_cast<std::uint32_t>(music.instruments.size() * 1009 + instrument.layers.size() * 7919);
                m_context = Context::Layer;
            } else if (m_context == Context::Layer) {
                layerLine(instrument.layers.back(), key, args);
            } else {
                // Reached only between the `instrument` line and its first `layer`.
                fail("instrument settings go inside a `layer`");
            }
            return;
        }
        if (key == "tempo") {
            music.tempo = number(args.at(0).value);
            // Kept for `time`, which needs it to turn beats into seconds on the lines that follow.
            m_beat = music.beatSeconds();
        } else if (key == "bars") {
            music.bars = static_cast<int>(number(args.at(0).value));
        } else if (key == "meter") {
            music.meter = static_cast<int>(number(args.at(0).value));
        } else if (key == "peak") {
            music.peakDb = number(args.at(0).value);
        } else if (key == "chord") {
            if (tokens.size() < 3) {
                fail("chord NAME notes...");
            }
            Chord chord{tokens[1], {}};
            for (std::size_t i = 2; i < tokens.size(); ++i) {
                auto note = noteNumber(tokens[i]);
                if (!note) {
                    fail("`" + tokens[i] + "` is not a note");
                }
                chord.notes.push_back(*note);
            }
            music.chords.push_back(chord);
        } else if (key == "progression") {
            for (const auto& token : args) {
                // `Am:2` lasts two beats, and a bare `Am` lasts `meter` beats as known at this
                // point, so `meter` should come before the progression. Several `progression`
                // lines join into one sequence.
                auto colon = token.value.find(':');
                std::string name = token.value.substr(0, colon);
                double beats = colon == std::string::npos ? music.meter : number(token.value.substr(colon + 1));
                bool found = false;
                for (std::size_t i = 0; i < music.chords.size(); ++i) {
                    if (music.chords[i].name == name) {
                        // Refers to the chord by index, which stays valid when later `chord` lines
                        // make the vector grow. Chords must be defined before they are used, and
                        // the first of a given name wins.
                        music.progression.push_back({i, beats});
                        found = true;
                        break;
                    }
                }
                if (!found) {
                    fail("no chord `" + name + "`");
                }
            }
        } else if (key == "reverb") {
            music.reverb = reverbSettings(args, &music.reverbReturn);
        } else if (key == "echo") {
            music.echo = echoSettings(args, nullptr);
        } else if (key == "duck") {
            music.duckRelease = number(args.at(0).value);
        } else if (key == "drive") {
            music.drive = number(args.at(0).value);
        } else if (key == "instrument") {
            if (tokens.size() != 2) {
                fail("instrument NAME");
            }
            music.instruments.push_back({tokens[1], {}});
            m_context = Context::Instrument;
        } else if (key == "part") {
            if (tokens.size() < 2) {
                fail("part NAME options...");
            }
            music.parts.emplace_back();
            Part& part = music.parts.back();
            part.name = tokens[1];
            // The default seed differs for each part and is set before the options are read, so
            // that `seed=` can replace it.
            part.seed = static_cast<std::uint32_t>(music.parts.size() * 104729);
            partOptions(music, part, split(tokens, 2));
            m_context = Context::Part;
        } else if (!filterLine(music.filters, key, args)) {
            fail("unknown music setting `" + key + "`");
        }
    }

    std::vector<std::vector<std::string>> m_lines;
    // Index of the line being read, counted from 0; `fail` adds one.
    std::size_t m_line = 0;
    bool m_kindKnown = false;
    Context m_context = Context::Top;
    // Seconds per beat; 0 means that no tempo is known yet.
    double m_beat = 0.0;
    // Its kind is set once, by the first statement, and the later lines fill it in place.
    Recipe m_recipe;
};

}  // namespace

// Returns a complete recipe or throws: a `RecipeError` raised while parsing leaves the caller with
// no half-filled result.
Recipe parseRecipe(const std::string& text) {
    return Parser(text).parse();
}

}  // namespace soundgen
