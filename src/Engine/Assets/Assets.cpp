/*
 * Joins the free functions in Assets to the store that AssetStore::Current() gives. Lookups, loads
 * and unloading pass straight through, and no state is held here. AssetImporter objects add
 * themselves to the store's list when they are constructed.
 */
#include "Engine/Assets/Assets.h"

#include "Engine/Assets/AssetStore.h"
#include "Engine/Core/Log.h"

namespace Engine {

AssetImporter::AssetImporter(std::string_view extension, const Type& (*type)(), Import import)
    : Extension(extension), AssetType(type), Run(import) {
    // The list holds a pointer to this very object, so an importer has to stay at its address for
    // as long as the list is read.
    AssetStore::Importers().push_back(this);
}

namespace Assets {

bool Exists(std::string_view key) {
    return AssetStore::Current().Exists(key);
}

bool IsLoaded(std::string_view key) {
    return AssetStore::Current().IsLoaded(key);
}

const Type* TypeOfKey(std::string_view key) {
    return AssetStore::Current().TypeOfKey(key);
}

std::vector<std::string> KeysOf(const Type& type) {
    return AssetStore::Current().KeysOf(type);
}

Ref<Object> TryLoad(std::string_view key, const Type& type) {
    return AssetStore::Current().Load(key, type);
}

Ref<Object> Load(std::string_view key, const Type& type) {
    const Ref<Object> object = TryLoad(key, type);
    if (!object) Log::Error("[Assets] {}", AssetStore::Current().ExplainMissing(key, type));
    return object;
}

std::vector<Ref<Asset>> Enabled() {
    return AssetStore::Current().Enabled();
}

std::vector<std::string> UnloadUnused() {
    return AssetStore::Current().UnloadUnused();
}

void Adopt(const Ref<Asset>& asset) {
    AssetStore::Current().Enable(*asset);
}

void AddText(std::string key, std::string_view yaml) {
    // The made-up file name gives mistakes a place to point to: the key "ui/menu" is reported as
    // "(added)/ui/menu.yaml".
    AssetStore::Current().AddText(key, yaml, fmt::format("{}{}.yaml", AssetStore::ADDED_TEXT_FOLDER, key));
}

std::vector<std::string> CheckAll() {
    AssetStore::Current().LoadAndCheckAll();
    return AssetStore::Current().Mistakes().All();
}

const std::filesystem::path& Directory() {
    return AssetStore::Current().Directory();
}

}  // namespace Assets

}  // namespace Engine
