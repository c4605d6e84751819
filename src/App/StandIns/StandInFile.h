#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "Engine/Json/Json.h"

namespace App {

/// A stand-in's state: one JSON object in a file of that name beside the saves; or its journal, a line of JSON for each
/// call. Without a save folder there is no file: reading gives an empty object and writing does nothing, so a
/// stand-in forgets what it was told. A file that the disk refuses is logged once and skipped: the state reads as it
/// was last written until the disk takes it, and a journal loses the line.
class StandInFile {
public:
    /// `owner` names the stand-in in the error that a broken file logs, as "local store's".
    constexpr StandInFile(std::string_view name, std::string_view owner) : _name(name), _owner(owner) {}

    std::filesystem::path Path() const;
    /// The file's object; empty when there is none. A file that is not an object is logged as an error, since a
    /// stand-in's records are its own and a broken one is its fault, never the game's.
    Engine::Json Read() const;
    void Write(const Engine::Json& state) const;
    /// Adds the line at the end of the journal.
    void Append(const Engine::Json& line) const;

private:
    /// False when the disk refused.
    bool TryStore(const std::function<void()>& store) const;

    std::string_view _name;
    std::string_view _owner;
};

/// A member's text in what a stand-in keeps; empty when it is missing or not text.
std::string TextOf(const Engine::Json& object, std::string_view name);

}  // namespace App
