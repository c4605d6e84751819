// Loads every file of the content and prints each mistake as `file:line: what is wrong`, and then each string that
// nothing uses. `check-content --fields TYPE` prints instead what content may give for a type, for whoever authors it.

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cctype>

#include "Engine/Application/Application.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/BuildInfo.h"
#include "Engine/Core/Log.h"
#include "Engine/Localization/Localization.h"
#include "Engine/Reflection/Type.h"
#include "Engine/Storage/Files.h"

namespace {

using namespace Engine;

/// The code and its tests name a few strings themselves: whole, as Table/Key, or as a "Table/{}" pattern and a "Key".
class SourceText {
public:
    explicit SourceText(const std::vector<std::filesystem::path>& directories) {
        for (const auto& directory : directories) {
            for (const auto& file : Files::ListRecursive(directory)) _text += Files::Read(file).value_or("");
        }
    }

    bool Names(std::string_view table, std::string_view key) const {
        const auto has = [&](std::string_view text) { return _text.find(text) != _text.npos; };
        return HasWord(fmt::format("{}/{}", table, key)) ||
               (has(fmt::format("\"{}/{{}}\"", table)) && has(fmt::format("\"{}\"", key)));
    }

private:
    /// Not as the beginning of a longer name.
    bool HasWord(std::string_view word) const {
        for (size_t at = _text.find(word); at != _text.npos; at = _text.find(word, at + 1)) {
            const size_t end = at + word.size();
            if (end == _text.size() || !(std::isalnum(static_cast<unsigned char>(_text[end])) || _text[end] == '_'))
                return true;
        }
        return false;
    }

    std::string _text;
};

/// `file:line` of an entry, for the reader to jump to.
std::string WhereIs(const std::filesystem::path& file, std::string_view key) {
    const std::string text = Files::Read(file).value_or("");
    int line = 1;
    for (size_t start = 0; start < text.size(); ++line) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view row = std::string_view(text).substr(start, end - start);
        const size_t indent = row.find_first_not_of(' ');
        if (indent != row.npos && row.substr(indent).starts_with(fmt::format("{}:", key)))
            return fmt::format("{}:{}", Files::DisplayName(file), line);
        start = end + 1;
    }
    return Files::DisplayName(file);
}

/// Every language has the same entries, which the checks of the tables ensure, so the default one stands for all.
void ReportUnusedStrings(const std::filesystem::path& content, const SourceText& source) {
    const std::string prefix = fmt::format("Strings/{}/", Localization::DEFAULT_LOCALE);
    for (const std::string& key : Assets::KeysOf(TypeOf<StringTable>())) {
        if (!key.starts_with(prefix)) continue;
        const std::string table = key.substr(prefix.size());
        for (const auto& [entry, text] : Assets::Load<StringTable>(key)->Entries) {
            if (Localization::NamedTerms().contains(fmt::format("{}/{}", table, entry)) || source.Names(table, entry))
                continue;
            Log::Error("{}: '{}' is not used", WhereIs(content / (key + ".yaml"), entry), entry);
        }
    }
}

/// Each field that content may give, its older names, its rules and the words for its author, the bases' fields first.
int PrintFields(std::string_view name) {
    const Type* type = Type::Find(name);
    if (!type || !type->IsDescribed()) {
        fmt::print(stderr, "No described type is named '{}'\n", name);
        return 1;
    }
    const auto printNotes = [](const AttributeList& attributes, std::string_view indent) {
        if (const auto* tooltip = attributes.Find<Tooltip>()) fmt::print("{}{}\n", indent, tooltip->Text);
        if (const auto* obsolete = attributes.Find<Obsolete>()) fmt::print("{}obsolete: {}\n", indent, obsolete->Note);
    };
    fmt::print("{}\n", type->FullName());
    if (const auto* menu = type->Own().Attributes.Find<AssetMenu>()) {
        fmt::print("  made from the menu {}{}\n", menu->Path,
                   menu->FileName.empty() ? "" : fmt::format(", as '{}'", menu->FileName));
    }
    printNotes(type->Own().Attributes, "  ");
    std::vector<const Type*> classes;
    for (const Type* each = type; each; each = each->Base()) classes.insert(classes.begin(), each);
    for (const Type* each : classes) {
        for (const Field& field : each->Own().Fields) {
            if (field.Name.empty()) continue;
            std::string rules;
            if (field.IsRequired) rules += ", required";
            if (field.Least || field.Most) rules += ", must " + LimitRule(field.Least, field.Most);
            if (field.MustHaveContent) rules += ", not empty";
            if (!field.Aliases.empty()) rules += fmt::format(", formerly {}", fmt::join(field.Aliases, " or "));
            fmt::print("  {}{}\n", field.Name, rules);
            printNotes(field.Attributes, "    ");
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--fields") return PrintFields(argv[2]);
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        fmt::print(stderr, "Usage: check-content [DIR]\n       check-content --fields TYPE\n");
        return 2;
    }

    // Every mistake is a logged error, and so is whatever else goes wrong while the content loads.
    Log::SetEcho(false);
    const Log::Listener printer([](const LogEntry& entry) {
        if (entry.IsError()) fmt::print("{}\n", entry.Message);
    });
    {
        const auto directory = argc == 2 ? std::filesystem::path(argv[1]) : BuildInfo::SourceDirectory() / "content";
        const Application application({.ContentDirectory = directory, .Seed = 0, .VirtualClock = true});
        Assets::CheckAll();
        const std::filesystem::path checkout = BuildInfo::SourceDirectory();
        ReportUnusedStrings(directory, SourceText({checkout / "src", checkout / "tests"}));
    }
    return Log::ErrorCount() == 0 ? 0 : 1;
}
