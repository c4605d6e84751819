#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Assets/Asset.h"
#include "Engine/Reflection/Type.h"
#include "Engine/Tasks/Task.h"
#include "Engine/Tasks/Waits.h"

namespace Engine {

/// Makes assets of files that are not YAML. Declare one at file scope:
/// `const AssetImporter svg{".svg", &TypeOf<Sprite>, &ImportSvg};`
struct AssetImporter {
    /// Throws to report a bad file.
    using Import = Ref<Asset> (*)(const std::filesystem::path& file);

    AssetImporter(std::string_view extension, const Type& (*type)(), Import import);

    std::string_view Extension;
    const Type& (*AssetType)();
    Import Run;
};

/// The content, by key: the path of a file under content/ without its extension. Whatever is loaded stays loaded,
/// unless it is held by nothing when UnloadUnused is called.
/// A mistake in a file is logged as `file:line: what is wrong`, and the rest of the file still loads.
namespace Assets {

bool Exists(std::string_view key);
bool IsLoaded(std::string_view key);
/// The class of the asset with that key, without loading it: SceneObject for a template. Null for an unknown key.
const Type* TypeOfKey(std::string_view key);
/// The keys of every asset that is a `type`, in alphabetical order.
std::vector<std::string> KeysOf(const Type& type);

/// Null, without a word, when there is no such key or it is not a `type`.
Ref<Object> TryLoad(std::string_view key, const Type& type);
/// The same, but logs an error.
Ref<Object> Load(std::string_view key, const Type& type);

/// T is an asset class or interface. For a template it is SceneObject, or a component of the template's root.
template <class T>
Ref<T> Load(std::string_view key) {
    return Cast<T>(Load(key, TypeOf<T>()));
}

template <class T>
Ref<T> TryLoad(std::string_view key) {
    return Cast<T>(TryLoad(key, TypeOf<T>()));
}

/// At once if it is loaded already, else on the next frame.
template <class T>
Task<Ref<T>> LoadAsync(std::string key) {
    if (!IsLoaded(key)) co_await NextFrame();
    co_return Load<T>(key);
}

/// Every authored asset that is a T, in the order of their keys.
template <class T>
std::vector<Ref<T>> LoadAll() {
    std::vector<Ref<T>> assets;
    for (const std::string& key : KeysOf(TypeOf<T>())) {
        if (Ref<T> asset = Load<T>(key)) assets.push_back(std::move(asset));
    }
    return assets;
}

/// Lets go of the assets and templates that nothing outside the store holds a Ref to; the next load of one builds it
/// again. For when the device runs short of memory. Gives the keys that were let go.
std::vector<std::string> UnloadUnused();

/// Every enabled asset, in the order of enabling; also those written inside others and those made by code.
std::vector<Ref<Asset>> Enabled();

/// Enables an asset made by code. The store does not keep it alive.
void Adopt(const Ref<Asset>& asset);

template <class T, class... Args>
Ref<T> Create(Args&&... args) {
    Ref<T> asset = New<T>(std::forward<Args>(args)...);
    Adopt(asset);
    return asset;
}

/// Adds content that is in no file, or stands in for a file that has not been loaded yet; for tests and tools.
void AddText(std::string key, std::string_view yaml);

/// Loads everything and gives every mistake found so far, each as `file:line: what is wrong`.
std::vector<std::string> CheckAll();

/// The folder that the content was read from.
const std::filesystem::path& Directory();

}  // namespace Assets

}  // namespace Engine
