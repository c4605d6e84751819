/*
 * Translates data assets to text ids and back while JSON is written and read. One map of the
 * dictionary may hold several ids for an asset and serves reading, the other holds the single id
 * that is written. AddEntry fills both; AddMigrationEntry fills only the first, and needs AddEntry
 * to have taken the asset before. The converter uses the dictionary it holds at that moment and
 * declines every type while it has none.
 */
#include "Korrin/Serialization/DataAssetConverter.h"

#include "Engine/Core/Log.h"

namespace Korrin {

namespace {
bool IsEntryComplete(const std::string& guid, const Ref<Asset>& asset) {
    if (asset && !guid.empty()) return true;
    Log::Error("[DataAssetDictionary] AddEntry - the {} is missing", asset ? "GUID" : "data asset");
    return false;
}
}  // namespace

void DataAssetDictionary::AddEntry(const std::string& guid, const Ref<Asset>& asset) {
    if (!IsEntryComplete(guid, asset) || DataAssetToGuid.contains(asset)) return;
    // Comes before the other map is touched, so a clash throws with both maps unchanged. An id
    // taken by a migration entry clashes too.
    if (!GuidToDataAsset.emplace(guid, asset).second) throw Exception("Two assets have the GUID '{}'", guid);
    DataAssetToGuid[asset] = guid;
}

void DataAssetDictionary::AddMigrationEntry(const std::string& guid, const Ref<Asset>& asset) {
    if (!IsEntryComplete(guid, asset)) return;
    if (!DataAssetToGuid.contains(asset)) {
        return Log::Error("[DataAssetDictionary] Trying to add migration for SO that is not in dictionary");
    }
    // With "sword" as the asset's own id and "blade" added here, both are read as the asset and
    // "sword" is still written. An id already taken keeps its asset, without a message.
    GuidToDataAsset.emplace(guid, asset);
}

bool DataAssetDictionary::RemoveEntry(const std::string& guid) {
    const Ref<Asset> asset = GuidToDataAsset.GetOr(guid);
    // A migration id differs from the id found here, so removing it leaves the asset writable.
    if (DataAssetToGuid.GetOr(asset) == guid) DataAssetToGuid.erase(asset);
    return GuidToDataAsset.erase(guid) > 0;
}

bool DataAssetDictionary::RemoveEntry(const Ref<Asset>& asset) {
    return RemoveEntry(DataAssetToGuid.GetOr(asset));
}

bool DataAssetConverter::CanConvert(const Type& type) const {
    return Dictionary && type.IsA(TypeOf<Asset>());
}

Json DataAssetConverter::WriteJson(Object& value, JsonSerializer&) {
    const Ref<Asset> asset = Cast<Asset>(&value);
    if (const std::string* guid = Dictionary ? Dictionary->DataAssetToGuid.Find(asset) : nullptr) return *guid;
    Log::Error("[DataAssetConverter] ToGUID() - unable to translate {}", asset->AssetName());
    return {};
}

Ref<Object> DataAssetConverter::ReadJson(const Json& node, const Type&, Object*, JsonSerializer&) {
    const Ref<Asset> asset = Dictionary ? Dictionary->GuidToDataAsset.GetOr(node.AsString()) : nullptr;
    if (!asset) Log::Error("[DataAssetConverter] FromGUID() - unable to translate GUID '{}'", node.AsString());
    return asset;
}

}  // namespace Korrin
