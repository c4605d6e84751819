/*
 * Registers the settings types for reflection and finds the current settings, with defaults to
 * fall back on.
 */
#include "Engine/Assets/Settings.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine {

REFLECT(Settings, Asset) {
    FIELD(_Sections);
}

REFLECT(ApplicationSettings, Object) {
    FIELD(ProductName);
    FIELD(Identifier);
    FIELD(FirstScene);
    FIELD(Layers);
}

Settings& Settings::Current() {
    static EngineLocal<Ref<Settings>> settings;
    // While the held settings have an empty key, every call tries the authored ones again;
    // default-made ones serve until that load succeeds.
    if (!*settings || (*settings)->Key().empty()) {
        if (const Ref<Settings> authored = Assets::TryLoad<Settings>(KEY)) *settings = authored;
        if (!*settings) *settings = New<Settings>();
    }
    return **settings;
}

}  // namespace Engine
