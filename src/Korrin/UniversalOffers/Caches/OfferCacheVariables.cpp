/*
 * Keeps two tables in the preferences as JSON text, both looked up by offer id: watched-video
 * counts and offer instances. The variables change their table inside Edit, and the
 * PlayerPrefsFormat specializations turn a whole table into text and back. Both tables share the
 * same helpers, so they treat missing and damaged text alike.
 */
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
    // These names are the keys in the stored text; after a change, counts saved under the old name
    // would no longer be found.
    FIELD(_OfferId).Json("id");
    FIELD(Count).Json("c");
}

REFLECT_STRUCT(OfferAdWatchedData) {
    FIELD(_Data).Json("d").Replace();
}

REFLECT_STRUCT(OfferInstanceCacheData) {
    FIELD(_Data).Json("data").Replace();
}

REFLECT(OfferAdWatchedPlayerPrefsVariable, APlayerPrefsVariable) {}

REFLECT(OfferInstanceCachePlayerPrefsVariable, APlayerPrefsVariable) {}

int OfferAdWatchedData::GetWatchedCount(const std::string& offerID) const {
    const auto found = std::ranges::find(_Data, offerID, &AdWatchedData::OfferId);
    return found == _Data.end() ? 0 : found->Count;
}

void OfferAdWatchedData::SetWatchedCount(const std::string& offerID, int count) {
    const auto found = std::ranges::find(_Data, offerID, &AdWatchedData::OfferId);
    // Adds an entry only for an unknown id, which keeps one entry per offer. It returns at once
    // because growing the vector invalidates the iterator.
    if (found == _Data.end()) return _Data.push_back({offerID, count});
    found->Count = count;
}

void OfferAdWatchedData::ResetWatchedCount(const std::string& offerID) {
    const auto found = std::ranges::find(_Data, offerID, &AdWatchedData::OfferId);
    // Removes the entry instead of setting it to 0. Both read as 0, but the two tables would not
    // compare equal.
    if (found != _Data.end()) _Data.erase(found);
}

void OfferAdWatchedData::IncrementWatchedCount(const std::string& offerID) {
    // An offer without an entry counts as 0, so its first increment adds one with a count of 1.
    SetWatchedCount(offerID, GetWatchedCount(offerID) + 1);
}

namespace {

// Through the shared serializer, so that instances and rewards keep their kinds.
template <class TData>
std::string WriteText(const TData& value) {
    return JsonDataStorageUtils::GetJsonSerializer().ToJson(value).Dump();
}

template <class TData>
std::optional<TData> ReadText(const std::string& key) {
    // A missing key gives no value at all, whereas a stored JSON null gives a default table.
    if (!Preferences::HasKey(key)) return std::nullopt;
    try {
        const Json stored = Json::Parse(Preferences::GetString(key));
        // Made inside the try, so a table that fails half way through reading is dropped whole.
        TData value;
        if (!stored.IsNull()) JsonDataStorageUtils::GetJsonSerializer().ReadInto(stored, value);
        return value;
    } catch (const std::exception& error) {
        // The damaged text is only reported here and stays under its key until something is
        // written over it.
        Debug::LogWarningFormat("[{}] The stored '{}' could not be read, and starts empty: {}", ShortTypeName<TData>(),
                                key, error.what());
        return std::nullopt;
    }
}

template <class TData>
void Store(const std::string& key, const TData& value) {
    Preferences::SetString(key, WriteText(value));
    // Saved with each write instead of being left for a later save, so every call costs a full
    // save.
    Preferences::Save();
}

}  // namespace

// Gives the same text that Store would put in the preferences for this value.
std::string OfferCacheText(const OfferAdWatchedData& value) {
    return WriteText(value);
}

std::string OfferCacheText(const OfferInstanceCacheData& value) {
    return WriteText(value);
}

// The helpers above are local to this source file, so these specializations are how other code
// reaches them.
template <>
std::optional<OfferAdWatchedData> PlayerPrefsFormat::Read<OfferAdWatchedData>(const std::string& key) {
    return ReadText<OfferAdWatchedData>(key);
}

template <>
void PlayerPrefsFormat::Write<OfferAdWatchedData>(const std::string& key, const OfferAdWatchedData& value) {
    Store(key, value);
}

template <>
std::optional<OfferInstanceCacheData> PlayerPrefsFormat::Read<OfferInstanceCacheData>(const std::string& key) {
    return ReadText<OfferInstanceCacheData>(key);
}

template <>
void PlayerPrefsFormat::Write<OfferInstanceCacheData>(const std::string& key, const OfferInstanceCacheData& value) {
    Store(key, value);
}

void OfferAdWatchedPlayerPrefsVariable::SetWatchedCount(const std::string& offerID, int count) {
    // The lambda holds references to the arguments, so it must not be kept beyond this call.
    Edit([&](OfferAdWatchedData& data) { data.SetWatchedCount(offerID, count); });
}

void OfferAdWatchedPlayerPrefsVariable::ResetWatchedCount(const std::string& offerID) {
    Edit([&](OfferAdWatchedData& data) { data.ResetWatchedCount(offerID); });
}

void OfferAdWatchedPlayerPrefsVariable::IncrementWatchedCount(const std::string& offerID) {
    Edit([&](OfferAdWatchedData& data) { data.IncrementWatchedCount(offerID); });
}

Ref<IBaseOfferInstance> OfferInstanceCachePlayerPrefsVariable::TryGetInstance(const std::string& offerID) {
    return GetValue().Data().GetOr(offerID);
}

void OfferInstanceCachePlayerPrefsVariable::SetInstance(const std::string& offerID, Ref<IBaseOfferInstance> instance) {
    // The instance is moved into the table, so the lambda is good for one run only.
    Edit([&](OfferInstanceCacheData& data) { data.Data().Set(offerID, std::move(instance)); });
}

void OfferInstanceCachePlayerPrefsVariable::ClearInstance(const std::string& offerID) {
    Edit([&](OfferInstanceCacheData& data) { data.Data().Remove(offerID); });
}

}  // namespace Korrin
