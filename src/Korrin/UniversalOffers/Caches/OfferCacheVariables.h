#pragma once

#include "Engine/Storage/Preferences.h"
#include "Korrin/Saving/Preferences/PlayerPrefsVariables.h"
#include "Korrin/UniversalOffers/Caches/IOfferCaches.h"

namespace Korrin {

// The offer caches keep their values in the preferences as JSON texts written by the shared serializer, so that offer
// instances and their rewards keep their kinds. Nothing when the key is missing or its text cannot be read (which is
// logged as a warning).
template <>
std::optional<OfferAdWatchedData> PlayerPrefsFormat::Read<OfferAdWatchedData>(const std::string& key);
template <>
void PlayerPrefsFormat::Write<OfferAdWatchedData>(const std::string& key, const OfferAdWatchedData& value);
template <>
std::optional<OfferInstanceCacheData> PlayerPrefsFormat::Read<OfferInstanceCacheData>(const std::string& key);
template <>
void PlayerPrefsFormat::Write<OfferInstanceCacheData>(const std::string& key, const OfferInstanceCacheData& value);
/// The unindented JSON text that the preferences keep.
std::string OfferCacheText(const OfferAdWatchedData& value);
std::string OfferCacheText(const OfferInstanceCacheData& value);

/// A preference variable whose value is one JSON text, written through after every change. A stored text that cannot
/// be read, or reads as nothing, gives an empty value, which the next change writes over; with no stored text at all
/// the variable starts from its authored initial value.
template <class TData>
class APlayerPrefsJsonVariable : public APlayerPrefsVariable<TData> {
public:
    TData LoadValue() const override {
        if (!Preferences::HasKey(this->SaveID())) return this->InitialValue();
        return PlayerPrefsFormat::Read<TData>(this->SaveID()).value_or(TData());
    }
    void SaveValue() override { PlayerPrefsFormat::Write(this->SaveID(), this->GetValue()); }
    std::string ToText(std::string_view = {}) override { return OfferCacheText(this->GetValue()); }

protected:
    using APlayerPrefsVariable<TData>::DispatchChangeEvent;
    void DispatchChangeEvent(const TData& oldValue) override {
        SaveValue();
        APlayerPrefsVariable<TData>::DispatchChangeEvent(oldValue);
    }
    /// Changes a copy of the value and sets it, so that a real change is written through and told. An edit that
    /// changes nothing is written all the same, though told to nobody: it replaces a stored text that could not be
    /// read, and stores a value that so far came only from the authored initial one.
    template <class Change>
    void Edit(Change change) {
        TData value = this->GetValue();
        change(value);
        if (SameValue(this->GetValue(), value)) return SaveValue();
        this->SetValue(std::move(value));
    }
};

/// The framework's advert-watched cache.
class OfferAdWatchedPlayerPrefsVariable final : public APlayerPrefsJsonVariable<OfferAdWatchedData>,
                                                public IOfferAdWatchedCache {
    REFLECTED(OfferAdWatchedPlayerPrefsVariable);

public:
    int GetWatchedCount(const std::string& offerID) override { return GetValue().GetWatchedCount(offerID); }
    void SetWatchedCount(const std::string& offerID, int count) override;
    void ResetWatchedCount(const std::string& offerID) override;
    void IncrementWatchedCount(const std::string& offerID) override;
};

/// The framework's offer instance cache.
class OfferInstanceCachePlayerPrefsVariable final : public APlayerPrefsJsonVariable<OfferInstanceCacheData>,
                                                    public IOfferInstanceCache {
    REFLECTED(OfferInstanceCachePlayerPrefsVariable);

public:
    using IOfferInstanceCache::TryGetInstance;
    Ref<IBaseOfferInstance> TryGetInstance(const std::string& offerID) override;
    void SetInstance(const std::string& offerID, Ref<IBaseOfferInstance> instance) override;
    void ClearInstance(const std::string& offerID) override;
};

}  // namespace Korrin
