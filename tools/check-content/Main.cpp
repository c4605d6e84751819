// Loads every file of the content and prints each mistake as `file:line: what is wrong`, and then each string that
// nothing uses.

#include <fmt/format.h>

#include <cctype>

#include "Engine/Application/Application.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/BuildInfo.h"
#include "Engine/Core/Log.h"
#include "Engine/Localization/Localization.h"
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

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        fmt::print(stderr, "Usage: check-content [DIR]\n");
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
