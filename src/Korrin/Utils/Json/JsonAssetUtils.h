#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "Engine/Json/Json.h"
#include "Korrin/Prelude.h"

namespace Engine {
class JsonSerializer;
}

namespace Korrin {
inline namespace Utils {

/// Exports data assets as JSON objects keyed by id, and imports such objects into the assets that exist.
namespace JsonAssetUtils {

/// The asset that has the key; null when none has.
template <class TAsset = Asset>
using TryGetAssetDelegate = std::function<Ref<TAsset>(const std::string& key)>;
/// The asset's key; none when it has none.
template <class TAsset = Asset>
using TryGetAssetKeyDelegate = std::function<std::optional<std::string>(TAsset& asset)>;
/// The asset is null when it could not be made.
using AssetCreatedDelegate = std::function<void(const std::string& key, const Json& body, const Ref<Asset>& asset)>;

/// The asset's own members, even where the serializer would write only its id.
Json SerializeAsset(JsonSerializer& serializer, const Asset& asset, const Type& baseType);
/// An array of bodies.
Json SerializeAssets(JsonSerializer& serializer, std::span<const Ref<Asset>> assets, const Type& baseType);
/// An object of bodies. An asset that has no key, or fails, is left out.
Json SerializeAssets(JsonSerializer& serializer, std::span<const Ref<Asset>> assets,
                     const TryGetAssetKeyDelegate<>& assetKeyGetter, const Type& baseType);

void PopulateAsset(JsonSerializer& serializer, const Json& body, Asset& asset);
void PopulateAssetFromText(JsonSerializer& serializer, std::string_view json, Asset& asset);
void PopulateAssets(JsonSerializer& serializer, const Json& items, const TryGetAssetDelegate<>& getDefinition);

/// Makes an empty asset for each member that does not exist yet: an `assetType`, or the subclass that "$type" names.
void CreateMissingAssets(JsonSerializer& serializer, const Json& items, const Type& assetType,
                         const std::function<bool(const std::string& key)>& exists,
                         const AssetCreatedDelegate& onCreated);
/// The same for a family known where it is called: the callback receives its TAsset, null when none was made.
template <class TAsset>
void CreateMissingAssets(
    JsonSerializer& serializer, const Json& items, const std::function<bool(const std::string& key)>& exists,
    const std::function<void(const std::string& key, const Json& body, const Ref<TAsset>& asset)>& onCreated) {
    if (!onCreated) return;
    CreateMissingAssets(serializer, items, TypeOf<TAsset>(), exists,
                        [&](const std::string& key, const Json& body, const Ref<Asset>& asset) {
                            onCreated(key, body, Cast<TAsset>(asset));
                        });
}

}  // namespace JsonAssetUtils

}  // namespace Utils
}  // namespace Korrin
