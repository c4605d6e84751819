#include "Korrin/UniversalOffers/Caches/OfferCacheVariables.h"

#include <algorithm>

#include "Engine/Json/Json.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Storage/Preferences.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Saving/Preferences/PlayerPrefsVariables.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"
#include "Korrin/UniversalOffers/IBaseOffer.h"

namespace Korrin {

REFLECT_STRUCT(AdWatchedData) {
    FIELD(_OfferId).Json("id");
    FIELD(Count).Json("c");
}

REFLECT_STRUCT(OfferAdWatchedData) {
    FIELD(_Data).Json("d").Replace();
}

REFLECT_STRUCT(OfferInstanceCacheData) {
    FIELD(_Data).Json("data").Replace();
}

REFLECT(AJsonPlayerPrefsVariable, AVariable<>) {
    FIELD(_UniqueSaveID).Required();
}

REFLECT(OfferAdWatchedPlayerPrefsVariable, AJsonPlayerPrefsVariable) {}

REFLECT(OfferInstanceCachePlayerPrefsVariable, AJsonPlayerPrefsVariable) {}

int OfferAdWatchedData::GetWatchedCount(const std::string& offerID) const {
    const auto found = std::ranges::find(_Data, offerID, &AdWatchedData::OfferId);
    return found == _Data.end() ? 0 : found->Count;
}

void OfferAdWatchedData::SetWatchedCount(const std::string& offerID, int count) {
    const auto found = std::ranges::find(_Data, offerID, &AdWatchedData::OfferId);
    if (found == _Data.end()) return _Data.push_back({offerID, count});
    found->Count = count;
}

void OfferAdWatchedData::ResetWatchedCount(const std::string& offerID) {
    const auto found = std::ranges::find(_Data, offerID, &AdWatchedData::OfferId);
    if (found != _Data.end()) _Data.erase(found);
}

void OfferAdWatchedData::IncrementWatchedCount(const std::string& offerID) {
    SetWatchedCount(offerID, GetWatchedCount(offerID) + 1);
}

std::string AJsonPlayerPrefsVariable::SaveID() const {
    return PlayerPrefsFormat::KeyOf(_UniqueSaveID);
}

void AJsonPlayerPrefsVariable::Clear() {
    AVariable<>::Clear();
    _isLoaded = false;
}

std::string AJsonPlayerPrefsVariable::ToText(std::string_view) {
    EnsureLoaded();
    return WriteValue().Dump();
}

void AJsonPlayerPrefsVariable::EnsureLoaded() {
    if (!std::exchange(_isLoaded, true)) LoadValue();
}

void AJsonPlayerPrefsVariable::LoadValue() {
    _isLoaded = true;
    const std::string key = SaveID();
    if (!Preferences::HasKey(key)) return ReadValue(nullptr);
    try {
        const Json stored = Json::Parse(Preferences::GetString(key));
        ReadValue(&stored);
    } catch (const std::exception& error) {
        Debug::LogWarningFormat("[{}] The stored '{}' could not be read, and starts empty: {}",
                                ShortTypeName(typeid(*this)), key, error.what());
        ReadValue(nullptr);
    }
}

void AJsonPlayerPrefsVariable::SaveValue() {
    Preferences::SetString(SaveID(), WriteValue().Dump());
    Preferences::Save();
    DispatchChangeEvent();
}

// Through the shared serializer, so that instances and rewards keep their kinds.
Json OfferAdWatchedPlayerPrefsVariable::WriteValue() {
    return JsonDataStorageUtils::GetJsonSerializer().ToJson(Data());
}

void OfferAdWatchedPlayerPrefsVariable::ReadValue(const Json* stored) {
    OfferAdWatchedData& data = Reset();
    if (stored) JsonDataStorageUtils::GetJsonSerializer().ReadInto(*stored, data);
}

Json OfferInstanceCachePlayerPrefsVariable::WriteValue() {
    return JsonDataStorageUtils::GetJsonSerializer().ToJson(Data());
}

void OfferInstanceCachePlayerPrefsVariable::ReadValue(const Json* stored) {
    OfferInstanceCacheData& data = Reset();
    if (stored) JsonDataStorageUtils::GetJsonSerializer().ReadInto(*stored, data);
}

void OfferAdWatchedPlayerPrefsVariable::SetValue(OfferAdWatchedData value) {
    // Writing through signals the change.
    if (Data() != value) Edit([&](OfferAdWatchedData& data) { data = std::move(value); });
}

void OfferAdWatchedPlayerPrefsVariable::SetWatchedCount(const std::string& offerID, int count) {
    Edit([&](OfferAdWatchedData& data) { data.SetWatchedCount(offerID, count); });
}

void OfferAdWatchedPlayerPrefsVariable::ResetWatchedCount(const std::string& offerID) {
    Edit([&](OfferAdWatchedData& data) { data.ResetWatchedCount(offerID); });
}

void OfferAdWatchedPlayerPrefsVariable::IncrementWatchedCount(const std::string& offerID) {
    Edit([&](OfferAdWatchedData& data) { data.IncrementWatchedCount(offerID); });
}

Ref<IBaseOfferInstance> OfferInstanceCachePlayerPrefsVariable::TryGetInstance(const std::string& offerID) {
    return Data().Data().GetOr(offerID);
}

void OfferInstanceCachePlayerPrefsVariable::SetInstance(const std::string& offerID, Ref<IBaseOfferInstance> instance) {
    Edit([&](OfferInstanceCacheData& data) { data.Data().Set(offerID, std::move(instance)); });
}

void OfferInstanceCachePlayerPrefsVariable::ClearInstance(const std::string& offerID) {
    Edit([&](OfferInstanceCacheData& data) { data.Data().Remove(offerID); });
}

}  // namespace Korrin
