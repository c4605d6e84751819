#include "App/StandIns/StandInFile.h"

#include "Engine/Application/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/Files.h"

namespace App {

using namespace Engine;

std::filesystem::path StandInFile::Path() const {
    return Application::SaveDirectory() / _name;
}

Json StandInFile::Read() const {
    if (Application::SaveDirectory().empty()) return Json::MakeObject();
    const std::optional<std::string> text = Files::Read(Path());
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
    if (!Application::SaveDirectory().empty()) Files::Write(Path(), state.Dump(true));
}

std::string TextOf(const Json& object, std::string_view name) {
    const Json* member = object.Find(name);
    return member && member->IsString() ? member->AsString() : std::string();
}

void StandInFile::Append(const Json& line) const {
    if (!Application::SaveDirectory().empty()) Files::Append(Path(), line.Dump() + "\n");
}

}  // namespace App
