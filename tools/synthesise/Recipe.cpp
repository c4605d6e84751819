/*
 * Turns the YAML text of a recipe into a `Recipe`, checking each number's range as it is read and
 * throwing `RecipeError` with a line number at the first mistake. `Reader` loads the whole
 * document, then walks it from the top-level entries to the layers and their settings. Plain
 * numbers go through the `SETTINGS` table, while notes, waves and cut-offs have their own code.
 * Keys may come in any order, so the tempo is applied last.
 */
#include "synthesise/Recipe.h"
#include "Engine/Math/Math.h"

#include <fmt/format.h>
#include <yaml.h>

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

namespace Synthesise {
namespace {

constexpr double MAX_SECONDS = 300;
constexpr double MAX_HERTZ = 18'000;

/// A setting of a layer that is a plain number.
struct Setting {
    double Layer::* member;
    double min;
    double max;
};

// Each row gives a key, the `Layer` member it fills and its inclusive range, so a new plain number
// needs only a member and a row. The maximum of `echo` must stay below 1, because `AddEcho`
// divides by its logarithm.
const std::map<std::string_view, Setting> SETTINGS = {
    {"volume", {&Layer::volume, 0, 10}},
    {"pan", {&Layer::pan, -1, 1}},
    {"step", {&Layer::step, 0.001, MAX_SECONDS}},
    {"start", {&Layer::start, 0, MAX_SECONDS}},
    {"attack", {&Layer::attack, 0.0005, 10}},
    {"decay", {&Layer::decay, 0.001, 30}},
    {"sustain", {&Layer::sustain, 0, 1}},
    {"release", {&Layer::release, 0.001, 10}},
    {"sweep", {&Layer::sweep, -72, 72}},
    {"detune", {&Layer::detune, 0, 100}},
    {"vibrato", {&Layer::vibrato, 0, 24}},
    {"vibratoRate", {&Layer::vibratoRate, 0, 200}},
    {"bell", {&Layer::bell, 0, 20}},
    {"bellRatio", {&Layer::bellRatio, 0.1, 20}},
    {"resonance", {&Layer::resonance, 0.5, 20}},
    {"echo", {&Layer::echo, 0, 0.8}},
    {"echoTime", {&Layer::echoTime, 0.005, 4}},
    {"room", {&Layer::room, 0, 1}},
};

const std::map<std::string_view, Shape> SHAPES = {
    {"sine", Shape::Sine}, {"triangle", Shape::Triangle}, {"square", Shape::Square},
    {"saw", Shape::Saw},   {"noise", Shape::Noise},
};

using Node = const yaml_node_t&;

[[noreturn]] void Fail(Node node, const std::string& what) {
    throw RecipeError(node.start_mark.line + 1, what);
}

std::string_view Text(Node node) {
    if (node.type != YAML_SCALAR_NODE) Fail(node, "expected a single value");
    // The view points into the loaded document, so it must not outlive the `Reader`.
    return {reinterpret_cast<const char*>(node.data.scalar.value), node.data.scalar.length};
}

std::optional<double> ParseNumber(std::string_view text, double min, double max) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so `12x` fails. The range test is negated so that NaN, which
    // `from_chars` accepts, fails too.
    if (error != std::errc() || end != text.data() + text.size() || !(value >= min && value <= max)) return {};
    return value;
}

double Number(Node node, double min, double max) {
    if (const auto value = ParseNumber(Text(node), min, max)) return *value;
    Fail(node, fmt::format("'{}' is not a number from {} to {}", Text(node), min, max));
}

/// Reads "440", "A4", "F#5" or "Bb2".
std::optional<double> ParsePitch(std::string_view text) {
    // The position in the string is the number of semitones above C: D is 2, F is 5, A is 9.
    const size_t letter = text.empty() ? text.npos : std::string_view("C D EF G A B").find(text[0]);
    if (letter == text.npos) return ParseNumber(text, 1, MAX_HERTZ);

    text.remove_prefix(1);
    // A sharp gives 1, a flat -1, neither 0, so the absolute value below is also the number of
    // characters to skip.
    const int accidental = text.starts_with('#') - text.starts_with('b');
    const auto octave = ParseNumber(text.substr(std::abs(accidental)), 0, 9);
    if (!octave) return {};
    // A4 is the reference, with letter 9 and octave 4. `Bb2` has letter 11 and accidental -1,
    // which gives -2 + 1/12 octaves, or about 116.5 Hz.
    return 440 * std::exp2(*octave - 4 + (static_cast<int>(letter) + accidental - 9) / 12.0);
}

// Each word except `|` takes one step. `A4 - . C4+E4` gives A4 at step 0 with length 2, a rest at
// step 2, both chord notes at step 3, and 4 steps in all.
void ReadNotes(Node node, Layer& layer) {
    layer.notes.clear();
    layer.steps = 0;
    std::istringstream words{std::string(Text(node))};
    for (std::string word; words >> word;) {
        if (word == "|") continue;
        if (word == "-") {
            // Holds each note that ends where this step begins, so a whole chord grows together.
            // After a rest no note matches, and the step adds only silence.
            for (Note& note : layer.notes) note.length += note.step + note.length == layer.steps;
        } else if (word != ".") {
            std::istringstream chord(word);
            for (std::string pitch; std::getline(chord, pitch, '+');) {
                const auto frequency = ParsePitch(pitch);
                if (!frequency) Fail(node, fmt::format("'{}' is not a note", pitch));
                layer.notes.push_back({*frequency, layer.steps});
            }
        }
        ++layer.steps;
    }
    if (layer.notes.empty()) Fail(node, "there are no notes");
}

void ConvertBeatsToSeconds(Recipe& recipe, double tempo) {
    const double beat = 60 / tempo;
    if (recipe.loop) *recipe.loop *= beat;
    for (Layer& layer : recipe.layers) {
        layer.step *= beat;
        layer.start *= beat;
        layer.echoTime *= beat;
    }
}

// Owns the libyaml document that the nodes and text views point into. Copying is barred because
// both copies would free it.
class Reader {
public:
    explicit Reader(std::string_view yaml) {
        yaml_parser_t parser;
        yaml_parser_initialize(&parser);
        yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(yaml.data()), yaml.size());
        const bool loaded = yaml_parser_load(&parser, &_document);
        // The message must be copied out before the parser is deleted, which clears it.
        const RecipeError error(parser.problem_mark.line + 1, parser.problem ? parser.problem : "unreadable");
        yaml_parser_delete(&parser);
        if (!loaded) throw error;
    }
    Reader(const Reader&) = delete;
    ~Reader() { yaml_document_delete(&_document); }

    Recipe ReadRecipe() {
        const yaml_node_t* root = yaml_document_get_root_node(&_document);
        if (!root) throw RecipeError(1, "the recipe is empty");
        Recipe recipe;
        double tempo = 60;
        ForEachEntry(*root, [&](std::string_view key, Node value) {
            if (key == "peak") {
                recipe.peak = Number(value, 0.001, 0.95);
            } else if (key == "tempo") {
                tempo = Number(value, 20, 400);
            } else if (key == "loop") {
                recipe.loop = Number(value, 0.05, MAX_SECONDS);
            } else if (key == "layers") {
                for (const yaml_node_t* item : Items(value)) recipe.layers.push_back(ReadLayer(*item));
            } else {
                Fail(value, fmt::format("a recipe has no setting '{}'", key));
            }
        });
        if (recipe.layers.empty()) Fail(*root, "the recipe has no layers");
        ConvertBeatsToSeconds(recipe, tempo);
        return recipe;
    }

private:
    Layer ReadLayer(Node node) {
        Layer layer;
        ForEachEntry(node, [&](std::string_view key, Node value) { ReadSetting(key, value, layer); });
        if (layer.start + layer.step * layer.steps * layer.repeat > MAX_SECONDS) Fail(node, "the layer is too long");
        return layer;
    }

    void ReadSetting(std::string_view key, Node value, Layer& layer) {
        if (const auto setting = SETTINGS.find(key); setting != SETTINGS.end()) {
            layer.*setting->second.member = Number(value, setting->second.min, setting->second.max);
        } else if (key == "wave") {
            if (!SHAPES.contains(Text(value))) Fail(value, fmt::format("there is no wave '{}'", Text(value)));
            layer.shape = SHAPES.at(Text(value));
        } else if (key == "notes") {
            ReadNotes(value, layer);
        } else if (key == "repeat") {
            layer.repeat = Engine::Math::TruncateTo<int>(Number(value, 1, 1000));
        } else if (key == "sweepTime") {
            layer.sweepTime = Number(value, 0.001, 30);
        } else if (key == "lowpass") {
            layer.lowpass = ReadCutoff(value);
        } else if (key == "highpass") {
            layer.highpass = ReadCutoff(value);
        } else {
            Fail(value, fmt::format("a layer has no setting '{}'", key));
        }
    }

    Cutoff ReadCutoff(Node node) {
        // A single value serves as both ends, so the filter stands still.
        const auto ends = node.type == YAML_SEQUENCE_NODE ? Items(node) : std::vector{&node, &node};
        if (ends.size() != 2) Fail(node, "expected a cut-off, or [from, to]");
        return {Number(*ends[0], 10, MAX_HERTZ), Number(*ends[1], 10, MAX_HERTZ)};
    }

    std::vector<const yaml_node_t*> Items(Node node) {
        if (node.type != YAML_SEQUENCE_NODE) Fail(node, "expected a list");
        std::vector<const yaml_node_t*> items;
        for (auto* item = node.data.sequence.items.start; item != node.data.sequence.items.top; ++item) {
            items.push_back(&At(*item));
        }
        return items;
    }

    void ForEachEntry(Node node, auto visit) {
        if (node.type != YAML_MAPPING_NODE) Fail(node, "expected named settings");
        // A repeated key is visited again: a later plain setting replaces the earlier one, while a
        // second `layers` list adds to the first.
        for (auto* pair = node.data.mapping.pairs.start; pair != node.data.mapping.pairs.top; ++pair) {
            visit(Text(At(pair->key)), At(pair->value));
        }
    }

    Node At(int index) { return *yaml_document_get_node(&_document, index); }

    yaml_document_t _document{};
};

}  // namespace

Recipe Recipe::Parse(std::string_view yaml) {
    return Reader(yaml).ReadRecipe();
}

}  // namespace Synthesise
