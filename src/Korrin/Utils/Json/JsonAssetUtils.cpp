/*
 * Writes assets as JSON bodies, in an array or an object by key, and reads such bodies back into
 * assets. Reading new data takes two passes: the first creates an asset for each unknown key and
 * reports it through a callback, and the second looks assets up by key and fills in their members.
 * The lookup given to the second pass must therefore find what the first one reported.
 */
#include "Korrin/Utils/Json/JsonAssetUtils.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"
#include "Engine/Json/JsonSerializer.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Utils/Json/JsonUtils.h"

namespace Korrin::inline Utils::JsonAssetUtils {

namespace {

/// The class that "$type" names, as remote data spells it (it may carry a module name); the family's own without one.
/// Null when the name resolves to nothing, which ResolveJsonTypeName has logged.
const Type* AssetTypeOf(const JsonSerializer& serializer, const Json& body, const Type& assetType) {
    const Json* named = body.Find("$type");
    if (!named) return &assetType;
    // A "$type" that is not a string is passed on as its JSON text, so it goes through the same
    // name lookup.
    return JsonUtils::ResolveJsonTypeName(named->IsString() ? named->AsString() : named->Dump(),
                                          serializer.Binder.Get());
}

}  // namespace

Json SerializeAsset(JsonSerializer& serializer, const Asset& asset, const Type& baseType) {
    return serializer.WriteBody(asset, &baseType);
}

Json SerializeAssets(JsonSerializer& serializer, std::span<const Ref<Asset>> assets, const Type& baseType) {
    Json bodies = Json::MakeArray();
    for (const Ref<Asset>& asset : assets) {
        // Null references are left out, so a body's index need not match the asset's index in
        // `assets`.
        if (asset) bodies.Append(SerializeAsset(serializer, *asset, baseType));
    }
    return bodies;
}

Json SerializeAssets(JsonSerializer& serializer, std::span<const Ref<Asset>> assets,
                     const TryGetAssetKeyDelegate<>& assetKeyGetter, const Type& baseType) {
    if (!assetKeyGetter) {
        Debug::LogError("AssetKeyGetter parameter is null!");
        // This is a default Json, unlike the object returned for an empty list of assets.
        return {};
    }
    Json bodies = Json::MakeObject();
    for (const Ref<Asset>& asset : assets) {
        if (!asset) continue;
        // The try is inside the loop so that one asset whose key or body throws is logged and left
        // out, while the others are still written.
        try {
            // A getter that gives no key leaves the asset out without a message.
            if (const auto key = assetKeyGetter(*asset)) bodies.Set(*key, SerializeAsset(serializer, *asset, baseType));
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    return bodies;
}

void PopulateAsset(JsonSerializer& serializer, const Json& body, Asset& asset) {
    serializer.Populate(body, asset);
}

void PopulateAssetFromText(JsonSerializer& serializer, std::string_view json, Asset& asset) {
    PopulateAsset(serializer, Json::Parse(json), asset);
}

void PopulateAssets(JsonSerializer& serializer, const Json& items, const TryGetAssetDelegate<>& getDefinition) {
    for (const auto& [key, body] : items.Members()) {
        // Entries that are not objects are passed over, as are keys for which the lookup finds no
        // asset.
        if (!body.IsObject()) continue;
        if (const Ref<Asset> asset = getDefinition(key)) PopulateAsset(serializer, body, *asset);
    }
}

void CreateMissingAssets(JsonSerializer& serializer, const Json& items, const Type& assetType,
                         const std::function<bool(const std::string&)>& exists, const AssetCreatedDelegate& onCreated) {
    // Without both callbacks nothing is created, and nothing is logged.
    if (!exists || !onCreated) return;
    for (const auto& [key, body] : items.Members()) {
        if (!body.IsObject() || exists(key)) continue;
        // A class outside the family makes nothing; the members are read by the populate that follows.
        const Type* type = AssetTypeOf(serializer, body, assetType);
        // The type comes from the data, so it must resolve, belong to the `assetType` family and
        // be creatable, tested in that order because the first may be null.
        Ref<Asset> asset = type && type->IsA(assetType) && type->CanCreate() ? Cast<Asset>(type->Create()) : nullptr;
        if (asset) {
            asset->SetAssetName(key);
            Assets::Adopt(asset);
        }
        // Called even when no asset could be made, so the callback must expect a null `asset`. A
        // key that still does not exist afterwards is tried again on the next call.
        onCreated(key, body, asset);
    }
}

}  // namespace Korrin::inline Utils::JsonAssetUtils
