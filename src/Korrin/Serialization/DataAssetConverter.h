#pragma once

#include <string>

#include "Engine/Json/JsonSerializer.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// The ids under which a save refers to data assets that have no translator.
class DataAssetDictionary final : public Object {
public:
    /// An asset that is there already keeps its id.
    void AddEntry(const std::string& guid, const Ref<Asset>& asset);
    /// Under the asset's name.
    void AddEntry(const Ref<Asset>& asset) { AddEntry(asset ? asset->AssetName() : "", asset); }
    /// Another id that is read as an asset of the dictionary.
    void AddMigrationEntry(const std::string& guid, const Ref<Asset>& asset);
    bool RemoveEntry(const std::string& guid);
    bool RemoveEntry(const Ref<Asset>& asset);

    OrderedMap<std::string, Ref<Asset>> GuidToDataAsset;
    OrderedMap<Ref<Asset>, std::string> DataAssetToGuid;
};

/// Stores data assets by their ids in a dictionary, while it has one.
class DataAssetConverter final : public IJsonConverter {
public:
    bool CanConvert(const Type& type) const override;
    Json WriteJson(Object& value, JsonSerializer& serializer) override;
    Ref<Object> ReadJson(const Json& node, const Type& declared, Object* existing, JsonSerializer& serializer) override;

    Ref<DataAssetDictionary> Dictionary;
};

}  // namespace Korrin
