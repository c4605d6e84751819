#pragma once

#include <string>
#include <vector>

#include "Engine/Assets/Asset.h"

namespace Engine {

/// content/Settings.yaml: one section for each part of the program that has settings.
class Settings final : public Asset {
    REFLECTED(Settings);

public:
    static constexpr std::string_view KEY = "Settings";

    /// The section of that described class; a default-made one when the content has none.
    template <class Section>
    static Section& Get() {
        Settings& settings = Current();
        for (const Ref<Object>& section : settings._Sections) {
            if (auto* found = Cast<Section>(section.Get())) return *found;
        }
        const Ref<Section> section = New<Section>();
        settings._Sections.push_back(section);
        return *section;
    }

private:
    static Settings& Current();

    std::vector<Ref<Object>> _Sections;
};

/// The engine's own section of the settings.
class ApplicationSettings final : public Object {
    REFLECTED(ApplicationSettings);

public:
    std::string ProductName = "Application";
    std::string Identifier;           ///< The application's id in a store.
    std::string FirstScene;           ///< The key of the scene that starts the game.
    std::vector<std::string> Layers;  ///< The names of the layers after the built-in ones.
};

}  // namespace Engine
