/*
 * Turns YAML text into a Json tree by pulling events from libyaml one at a time. ReadValue handles
 * the current event and calls itself, through ReadMembers for mappings, to build nested values,
 * each with its tag and line. Errors from libyaml and from the reader's own rules are both thrown
 * as BrokenYaml, which the two parse functions catch and turn into an empty result.
 */
#include "Engine/Assets/Yaml.h"

#include <yaml.h>

#include <cctype>

#include "Engine/Format/Strings.h"

namespace Engine {
namespace {

struct BrokenYaml {
    int Line;
    std::string Problem;
};

std::string Text(const yaml_char_t* text) {
    return text ? reinterpret_cast<const char*>(text) : "";
}

/// What a scalar without quotes stands for.
Json Interpret(const std::string& text) {
    // Just these exact spellings are special, so "True" and "yes" stay text.
    if (text.empty() || text == "~" || text == "null") return nullptr;
    if (text == "true" || text == "false") return text == "true";
    // Text that does not end in a digit is never tried as a number, which keeps "inf", "nan" and
    // "1." as text. The cast matters because isdigit is undefined for negative char values, such
    // as bytes of UTF-8 letters.
    if (!std::isdigit(static_cast<unsigned char>(text.back()))) return text;

    Json number;
    if (const auto whole = Strings::ParseInt64(text)) {
        number = *whole;
    } else if (const auto real = Strings::ParseDouble(text)) {
        number = *real;
    } else {
        return text;
    }
    // Keeps the written form beside the value, as 1.50 and 1.5 are the same number.
    number.SetSpelling(text);
    return number;
}

class YamlReader {
public:
    YamlReader(std::string_view text, std::string_view fileName) : _fileName(fileName) {
        yaml_parser_initialize(&_parser);
        // libyaml does not accept a null pointer, which an empty view may hold. It reads from the
        // text in place, so the text must outlive the reader.
        yaml_parser_set_input_string(&_parser, reinterpret_cast<const unsigned char*>(text.empty() ? "" : text.data()),
                                     text.size());
    }
    // Also runs when a BrokenYaml is thrown halfway, with an event still held.
    ~YamlReader() {
        yaml_event_delete(&_event);
        yaml_parser_delete(&_parser);
    }

    Json ReadDocument() {
        Advance();
        Json document;
        document.Source = {_fileName, 1};
        if (Advance() == YAML_STREAM_END_EVENT) return document;
        Advance();
        document = ReadValue(0);
        Advance();
        if (Advance() != YAML_STREAM_END_EVENT) Fail("a file holds one document");
        return document;
    }

private:
    // libyaml counts lines from 0.
    int Line() const { return static_cast<int>(_event.start_mark.line) + 1; }
    [[noreturn]] void Fail(std::string problem) const { throw BrokenYaml{Line(), std::move(problem)}; }

    // Frees the previous event, so text or tags still needed must be copied before this is called.
    yaml_event_type_t Advance() {
        yaml_event_delete(&_event);
        if (!yaml_parser_parse(&_parser, &_event)) {
            throw BrokenYaml{static_cast<int>(_parser.problem_mark.line) + 1, _parser.problem ? _parser.problem : ""};
        }
        return _event.type;
    }

    std::string ScalarText() const {
        return {reinterpret_cast<const char*>(_event.data.scalar.value), _event.data.scalar.length};
    }

    // Expects the value's first event to be current, and leaves its last one current, so the
    // caller advances to go on. Quoted text is not interpreted: 5 becomes a number, "5" stays
    // text.
    Json ReadValue(int depth) {
        if (depth > Json::MAX_DEPTH) Fail("nested too deeply");
        const int line = Line();
        std::string tag;
        Json value;
        if (_event.type == YAML_SCALAR_EVENT) {
            tag = Text(_event.data.scalar.tag);
            value = _event.data.scalar.style == YAML_PLAIN_SCALAR_STYLE ? Interpret(ScalarText()) : ScalarText();
        } else if (_event.type == YAML_SEQUENCE_START_EVENT) {
            tag = Text(_event.data.sequence_start.tag);
            value = Json::MakeArray();
            while (Advance() != YAML_SEQUENCE_END_EVENT) value.Append(ReadValue(depth + 1));
        } else if (_event.type == YAML_MAPPING_START_EVENT) {
            tag = Text(_event.data.mapping_start.tag);
            value = ReadMembers(depth);
        } else {
            Fail("aliases are not supported; use a constant or build on another file");
        }
        // `!Button` is stored as "Button", the bare class name that types are looked up by.
        value.Tag = tag.substr(tag.starts_with('!') ? 1 : 0);
        value.Source = {_fileName, line};
        return value;
    }

    Json ReadMembers(int depth) {
        Json mapping = Json::MakeObject();
        while (Advance() != YAML_MAPPING_END_EVENT) {
            if (_event.type != YAML_SCALAR_EVENT) Fail("a key must be plain text");
            std::string name = ScalarText();
            if (mapping.Find(name)) Fail(fmt::format("'{}' is given twice", name));
            // A block begins on the line below its key, but it is the key that a reader looks for.
            const int line = Line();
            Advance();
            mapping.Members().push_back({std::move(name), ReadValue(depth + 1)});
            mapping.Members().back().Value.Source.Line = line;
        }
        return mapping;
    }

    std::string_view _fileName;
    yaml_parser_t _parser{};
    yaml_event_t _event{};
};

}  // namespace

std::optional<Json> ParseYaml(std::string_view text, std::string_view fileName, ContentMistakes& mistakes) {
    try {
        return YamlReader(text, fileName).ReadDocument();
    } catch (const BrokenYaml& broken) {
        mistakes.Report({fileName, broken.Line}, "broken YAML: " + broken.Problem);
        return std::nullopt;
    }
}

std::optional<Json> TryParseYaml(std::string_view text, std::string_view fileName) {
    try {
        return YamlReader(text, fileName).ReadDocument();
    } catch (const BrokenYaml&) {
        return std::nullopt;
    }
}

}  // namespace Engine
