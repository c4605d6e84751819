/*
 * Holds typed settings in one table in memory and turns it into lines of text and back. Setters
 * and deletions touch only the table and raise a flag when something really changed; Save acts on
 * that flag and either hands the text to the installed writer or writes the file itself. Open
 * replaces the table with a file's content, and Close saves and empties it.
 */
#include "Engine/Storage/Preferences.h"

#include <fmt/format.h>

#include <map>
#include <optional>

#include "Engine/Core/Log.h"
#include "Engine/Format/Strings.h"
#include "Engine/Storage/Files.h"

namespace Engine::Preferences {

namespace {

// The file has a line for each value: its type, key and text, with tabs between them.
constexpr std::string_view INT = "int", FLOAT = "float", STRING = "string";

struct Entry {
    std::string type;
    std::string text;
};

using Entries = std::map<std::string, Entry, std::less<>>;

struct Store {
    std::filesystem::path path;
    Entries entries;
    // Set while the table differs from what was last loaded, written or handed to the writer.
    bool changed = false;
    bool refused = false;  ///< The disk has refused a write, which has been logged: once is enough on a full disk.
};

Store& TheStore() {
    static Store store;
    return store;
}

// Apart from the store, which closing forgets.
Writer& TheWriter() {
    static Writer writer;
    return writer;
}

// The percent sign goes first, or the ones written for tabs and line ends would be escaped again.
// A literal "%09" becomes "%2509", which stays distinct from a real tab's "%09".
std::string Escape(std::string_view text) {
    return Strings::Replace(Strings::Replace(Strings::Replace(text, "%", "%25"), "\t", "%09"), "\n", "%0A");
}

// Undoes Escape in the opposite order: with "%25" first, "%2509" would turn into "%09" and then
// wrongly into a tab.
std::string Unescape(std::string_view text) {
    return Strings::Replace(Strings::Replace(Strings::Replace(text, "%0A", "\n"), "%09", "\t"), "%25", "%");
}

// All or nothing: a last line without its line end counts as cut short, and one malformed line
// discards the whole text. Of two lines with the same key the later wins.
Entries ParseEntries(std::string_view text) {
    if (!text.ends_with('\n')) return {};
    Entries entries;
    for (const std::string& line : Strings::Split(text, '\n', Strings::EmptyParts::Skip)) {
        const auto fields = Strings::Split(line, '\t');
        if (fields.size() != 3 || (fields[0] != INT && fields[0] != FLOAT && fields[0] != STRING)) return {};
        entries[Unescape(fields[1])] = {fields[0], Unescape(fields[2])};
    }
    return entries;
}

// The view points into the store, so it holds only until that entry is changed or removed.
std::optional<std::string_view> Get(std::string_view key, std::string_view type) {
    const Entries& entries = TheStore().entries;
    const auto found = entries.find(key);
    if (found == entries.end() || found->second.type != type) return std::nullopt;
    return found->second.text;
}

void Set(std::string_view key, std::string_view type, std::string_view text) {
    // An equal value of the same type leaves the flag alone and so causes no write. The same text
    // under another type does replace the entry.
    if (Get(key, type) == text) return;
    TheStore().entries[std::string(key)] = {std::string(type), std::string(text)};
    TheStore().changed = true;
}

}  // namespace

void Open(const std::filesystem::path& path) {
    // A kill in the middle of a write of several files may have left this one's new text in a draft.
    try {
        // A bare file name has no parent path, so there is no folder to look through.
        if (path.has_parent_path()) Files::FinishInterruptedWrites(path.parent_path());
    } catch (const std::filesystem::filesystem_error& error) {
        Log::Error("[Preferences] Unable to finish the writes that were cut short: {}", error.what());
    }
    TheStore() = {path, ParseEntries(Files::Read(path).value_or(""))};
}

void Close() {
    Save();
    TheStore() = {};
}

bool Save() {
    Store& store = TheStore();
    if (!store.changed || store.path.empty()) return true;
    std::string text;
    for (const auto& [key, entry] : store.entries)
        text += fmt::format("{}\t{}\t{}\n", entry.type, Escape(key), Escape(entry.text));
    // Handing over counts as saved, because retrying is then the writer's job.
    if (const Writer& writer = TheWriter()) {
        writer(store.path, std::move(text));
        store.changed = false;
        return true;
    }
    try {
        Files::Write(store.path, text);
    } catch (const std::filesystem::filesystem_error& error) {
        // The exchange gives the old flag, so only the first refusal is logged; Open and Close
        // reset it with the store. The changed flag stays up, which makes the next call try again.
        if (!std::exchange(store.refused, true)) Log::Error("[Preferences] Not saved: {}", error.what());
        return false;
    }
    store.changed = false;
    return true;
}

void SetWriter(Writer writer) {
    TheWriter() = std::move(writer);
}

int GetInt(std::string_view key, int fallback) {
    // The fallback serves for a missing key, a value of another type and a text that yields no
    // number.
    return Strings::ParseInt(Get(key, INT).value_or("")).value_or(fallback);
}

float GetFloat(std::string_view key, float fallback) {
    return Strings::ParseFloat(Get(key, FLOAT).value_or("")).value_or(fallback);
}

std::string GetString(std::string_view key, std::string_view fallback) {
    return std::string(Get(key, STRING).value_or(fallback));
}

void SetInt(std::string_view key, int value) {
    Set(key, INT, fmt::to_string(value));
}
void SetFloat(std::string_view key, float value) {
    // The shortest text that reads back as the same float: 0.1f is stored as "0.1".
    Set(key, FLOAT, fmt::to_string(value));
}
void SetString(std::string_view key, std::string_view value) {
    Set(key, STRING, value);
}

bool HasKey(std::string_view key) {
    return TheStore().entries.contains(key);
}

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : TheStore().entries) keys.push_back(key);
    return keys;
}

void Delete(std::string_view key) {
    // Deleting a key that is not there must not cause a write, nor lower a flag raised earlier.
    TheStore().changed |= TheStore().entries.erase(std::string(key)) > 0;
}

void DeleteAll() {
    // Has to look before the table is cleared.
    TheStore().changed |= !TheStore().entries.empty();
    TheStore().entries.clear();
}

}  // namespace Engine::Preferences
