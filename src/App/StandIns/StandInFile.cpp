#include "App/StandIns/StandInFile.h"

#include <map>
#include <set>

#include "Engine/Application/Application.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/Files.h"

namespace App {

using namespace Engine;

namespace {
/// What the files that the disk refused hold for the stand-ins meanwhile, so that they play on with what they were
/// told.
EngineLocal<std::map<std::filesystem::path, std::string>> unwritten;
/// Those that have been logged: once a start is enough.
EngineLocal<std::set<std::filesystem::path>> refused;
}  // namespace

std::filesystem::path StandInFile::Path() const {
    return Application::SaveDirectory() / _name;
}

Json StandInFile::Read() const {
    if (Application::SaveDirectory().empty()) return Json::MakeObject();
    const auto waiting = unwritten->find(Path());
    const std::optional<std::string> text = waiting != unwritten->end() ? waiting->second : Files::Read(Path());
    if (!text) return Json::MakeObject();
    try {
        Json state = Json::Parse(*text);
        if (state.IsObject()) return state;
    } catch (const std::exception&) {
    }
    Log::Error("The {} file {} cannot be read", _owner, Files::DisplayName(Path()));
    return Json::MakeObject();
}

void StandInFile::Write(const Json& state) const {
    if (Application::SaveDirectory().empty()) return;
    std::string text = state.Dump(true);
    if (TryStore([&] { Files::Write(Path(), text); })) {
        unwritten->erase(Path());
    } else {
        (*unwritten)[Path()] = std::move(text);
    }
}

std::string TextOf(const Json& object, std::string_view name) {
    const Json* member = object.Find(name);
    return member && member->IsString() ? member->AsString() : std::string();
}

void StandInFile::Append(const Json& line) const {
    if (!Application::SaveDirectory().empty()) TryStore([&] { Files::Append(Path(), line.Dump() + "\n"); });
}

bool StandInFile::TryStore(const std::function<void()>& store) const {
    try {
        store();
        return true;
    } catch (const std::filesystem::filesystem_error& error) {
        // A full or read-only folder must not keep the game from playing; its saves say so to the player.
        if (refused->insert(Path()).second) {
            Log::Warning("The {} file {} cannot be written, and goes on without it: {}", _owner,
                         Files::DisplayName(Path()), error.code().message());
        }
        return false;
    }
}

}  // namespace App
