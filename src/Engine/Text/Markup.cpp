/*
 * Splits tagged text into plain text and runs, each a byte range of that text with its format. The
 * parser keeps a list of open tags and works out every run's format afresh from it. A tag that is
 * unknown or has a bad value is not an error: it stays in the text as written.
 */
#include "Engine/Text/Markup.h"

#include "Engine/Format/Strings.h"

namespace Engine {

namespace {

constexpr float MAX_SCALE = 20;

/// Takes a bare or quoted value off the front of `rest`.
std::string_view TakeValue(std::string_view& rest) {
    // As a number, `quoted` also skips the opening quote: from `"a b" x=1` the value is `a b` and
    // `x=1` is left. Without a closing quote the value takes all the rest.
    const bool quoted = rest.starts_with('"') || rest.starts_with('\'');
    const size_t end = std::min(quoted ? rest.find(rest[0], 1) : rest.find(' '), rest.size());
    const std::string_view value = rest.substr(quoted, end - quoted);
    rest = Strings::TrimStart(rest.substr(std::min(end + 1, rest.size())));
    return value;
}

/// What stands between the brackets: `name=value key=value`.
struct Tag {
    // Keys are lowered but values keep their case. The first pair is the tag itself, so `size=30`
    // has the name `size` and its value under that same key.
    explicit Tag(std::string_view rest) {
        while (!rest.empty()) {
            const size_t end = std::min(rest.find_first_of("= "), rest.size());
            std::string key = Strings::ToLower(rest.substr(0, end));
            const bool hasValue = rest.substr(end).starts_with('=');
            rest.remove_prefix(std::min(end + 1, rest.size()));
            Pairs.emplace_back(std::move(key), hasValue ? TakeValue(rest) : "");
        }
        // Name reads the first pair, so even `<>` needs one; its empty name matches no tag.
        if (Pairs.empty()) Pairs.emplace_back();
    }

    const std::string& Name() const { return Pairs[0].first; }
    std::string_view operator[](std::string_view key) const {
        const auto found = std::ranges::find(Pairs, key, [](const auto& pair) { return std::string_view(pair.first); });
        return found == Pairs.end() ? "" : found->second;
    }

    // The values are views into the parsed text, which must outlive the tag.
    std::vector<std::pair<std::string, std::string_view>> Pairs;
};

std::optional<Color> ParseColor(std::string_view text) {
    static constexpr std::pair<std::string_view, Color> NAMED[] = {
        {"white", Color::WHITE},   {"black", Color::BLACK},  {"grey", Color::GRAY},
        {"red", Color::RED},       {"green", Color::GREEN},  {"blue", Color::BLUE},
        {"yellow", Color::YELLOW}, {"orange", {1, 0.5f, 0}}, {"purple", {0.63f, 0.13f, 0.94f}}};
    for (const auto& [name, color] : NAMED) {
        if (Strings::EqualsIgnoreCase(text, name)) return color;
    }
    return Color::Parse(text);
}

/// "120%", "30" or "+4".
std::optional<float> ParseScale(std::string_view text, float fontSize) {
    const bool percent = text.ends_with('%');
    const bool relative = text.starts_with('+') || text.starts_with('-');
    // A size may have been written in the player's culture.
    const auto number = Strings::ParseFloat(Strings::Replace(Strings::Trim(text, "+% "), ",", "."));
    if (!number) return std::nullopt;
    // At a font size of 20, "30" gives 1.5, "+4" gives 1.2 and "-4" gives 0.8, since the trimming
    // leaves the minus in place. "120%" gives 1.2 at any size.
    const float scale = *number / (percent ? 100 : fontSize) + (relative ? 1 : 0);
    return scale > 0 && scale <= MAX_SCALE ? std::optional(scale) : std::nullopt;
}

class Parser {
public:
    explicit Parser(float fontSize) : _fontSize(fontSize) {}

    Markup Parse(std::string_view text) {
        while (!text.empty()) {
            // A second '<' before the '>' makes the first one plain text: in `<a <b>`, `<a ` is
            // kept and `<b>` is a tag.
            const size_t close = text.starts_with('<') ? text.find_first_of("<>", 1) : text.npos;
            if (close != text.npos && text[close] == '>' && Apply(Tag(text.substr(1, close - 1)))) {
                text.remove_prefix(close + 1);
                continue;
            }
            // The search starts past the first character, so a refused '<' is consumed and the
            // loop moves on.
            const size_t end = std::min(text.find('<', 1), text.size());
            Append(text.substr(0, end));
            text.remove_prefix(end);
        }
        // This empties the parser, which serves for one text only.
        return std::move(_markup);
    }

private:
    bool Apply(const Tag& tag) {
        if (tag.Name() == "br") return Append("\n"), true;
        if (tag.Name() == "sprite") return AppendSprite(tag);
        if (tag.Name().starts_with('/')) return Close(std::string_view(tag.Name()).substr(1));
        // Tried on a throwaway format first, so _open holds only tags that Amend accepts, and
        // Append can ignore its answer.
        TextFormat trial;
        if (!Amend(trial, tag)) return false;
        _open.push_back(tag);
        return true;
    }

    /// Tags need not nest: closing one leaves the others open.
    bool Close(std::string_view name) {
        // From the back, so the latest tag of that name closes: after `<b><i>x</b>` the text is
        // still italic.
        for (size_t i = _open.size(); i-- > 0;) {
            if (_open[i].Name() != name) continue;
            _open.erase(_open.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
        return false;
    }

    bool Amend(TextFormat& format, const Tag& tag) const {
        const std::string& name = tag.Name();
        if (name == "color") return (format.Ink = ParseColor(tag[name])).has_value();
        if (name == "link") return format.Link = tag[name], true;
        if (name == "size") {
            const auto scale = ParseScale(tag[name], _fontSize);
            format.Scale = scale.value_or(1);
            return scale.has_value();
        }
        bool* flag = name == "b"   ? &format.Bold
                     : name == "i" ? &format.Italic
                     : name == "u" ? &format.Underline
                     : name == "s" ? &format.Strikethrough
                                   : nullptr;
        // Further words mean prose rather than a tag, so `<b and c>` stays as text.
        if (!flag || tag.Pairs.size() > 1) return false;
        return *flag = true;
    }

    void Append(std::string_view text) {
        Markup::Run& run = _markup.Runs.emplace_back();
        run.Begin = _markup.Plain.size();
        run.End = _markup.Plain.append(text).size();
        // In order of opening, so the inner of two colours wins and the outer one returns when it
        // closes.
        for (const Tag& tag : _open) Amend(run.Format, tag);
    }

    bool AppendSprite(const Tag& tag) {
        const std::string_view name = tag["name"].empty() ? tag["sprite"] : tag["name"];
        if (name.empty()) return false;
        // A sprite is a run of no length that takes the open tags' format, except its ink: that is
        // white unless the tag gives a colour.
        Append("");
        _markup.Runs.back().Sprite = name;
        _markup.Runs.back().Format.Ink = ParseColor(tag["color"]).value_or(Color::WHITE);
        return true;
    }

    float _fontSize;
    std::vector<Tag> _open;
    Markup _markup;
};

}  // namespace

Markup Markup::Parse(std::string_view text, float fontSize) {
    return Parser(fontSize).Parse(text);
}

Markup Markup::Literal(std::string_view text) {
    // One run covers everything, even when the text is empty, whereas Parse gives no runs for
    // empty text.
    return {std::string(text), {{0, text.size(), {}, {}}}};
}

}  // namespace Engine
