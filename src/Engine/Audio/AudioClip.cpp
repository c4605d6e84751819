#include "Engine/Audio/AudioClip.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/BuildInfo.h"
#include "Engine/Core/Exception.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Storage/Files.h"

namespace Engine {

REFLECT(AudioClip, Asset) {}

namespace {

Ref<Asset> ImportRecipe(const std::filesystem::path& recipe) {
    auto rendered = BuildInfo::BuildDirectory() / "sounds" / recipe.lexically_relative(Assets::Directory());
    rendered.replace_extension(".wav");
    auto wave = Wave::Decode(Files::Read(rendered).value_or(""));
    if (!wave) throw Exception("the build has not rendered this sound to {}", rendered.string());
    return New<AudioClip>(std::move(*wave));
}

const AssetImporter RECIPE_IMPORTER{".sound", &TypeOf<AudioClip>, &ImportRecipe};

}  // namespace

}  // namespace Engine
