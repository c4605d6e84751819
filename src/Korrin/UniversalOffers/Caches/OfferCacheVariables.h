#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Korrin/Data/Variables/AVariable.h"
#include "Korrin/UniversalOffers/Caches/IOfferCaches.h"
#include "Korrin/Utils/SerializableDictionary.h"

namespace Korrin {

/// Offer instances by offer id.
struct OfferInstanceCacheData {
    REFLECTED_STRUCT(OfferInstanceCacheData);

    using Instances = SerializableDictionary<std::string, Ref<IBaseOfferInstance>>;

    const Instances& Data() const { return _Data; }
    Instances& Data() { return _Data; }
    /// A table of its own, made from the given pairs.
    void SetData(const OrderedMap<std::string, Ref<IBaseOfferInstance>>& data) { _Data = Instances(data); }

private:
    Instances _Data;
};

/// A value kept in the device's preferences as one JSON text, written through after each change. A text that cannot
/// be read gives an empty value, which the next change writes over.
class AJsonPlayerPrefsVariable : public AVariable<> {
    REFLECTED(AJsonPlayerPrefsVariable);

public:
    /// The key in the preferences.
    std::string SaveID() const;
    void Clear() override;
    std::string ToText(std::string_view = {}) override;
    /// Writes the value to the preferences as one JSON text.
    void SaveValue();
    /// Reads the value anew from the preferences: empty when nothing is stored or the text cannot be read.
    void LoadValue();

protected:
    void EnsureLoaded();
    void MarkLoaded() { _isLoaded = true; }
    virtual Json WriteValue() = 0;
    /// Null when there is nothing stored.
    virtual void ReadValue(const Json* stored) = 0;

private:
    std::string _UniqueSaveID;
    bool _isLoaded = false;
};

/// Keeps one described value of type TData.
template <class TData>
class AJsonPlayerPrefsValue : public AJsonPlayerPrefsVariable {
public:
    Ref<Object> GetObjectValue() override {
        EnsureLoaded();
        return Boxed(_data);
    }
    void SetObjectValue(const Ref<Object>& value) override {
        const TData* data = Unbox<TData>(value);
        if (!data) throw Exception("{} holds a {}", ToString(), ShortTypeName<TData>());
        MarkLoaded();
        _data = *data;
        SaveValue();
    }

protected:
    TData& Data() {
        EnsureLoaded();
        return _data;
    }
    /// Changes the value and writes it through.
    template <class Change>
    void Edit(Change change) {
        change(Data());
        SaveValue();
    }
    /// Forgets the value, as when nothing is stored.
    TData& Reset() { return _data = {}; }

private:
    TData _data;
};

/// The framework's advert-watched cache.
class OfferAdWatchedPlayerPrefsVariable final : public AJsonPlayerPrefsValue<OfferAdWatchedData>,
                                                public IOfferAdWatchedCache {
    REFLECTED(OfferAdWatchedPlayerPrefsVariable);

public:
    const OfferAdWatchedData& GetValue() override { return Data(); }
    /// Writes the counts through, and signals when they differ.
    void SetValue(OfferAdWatchedData value) override;
    int GetWatchedCount(const std::string& offerID) override { return Data().GetWatchedCount(offerID); }
    void SetWatchedCount(const std::string& offerID, int count) override;
    void ResetWatchedCount(const std::string& offerID) override;
    void IncrementWatchedCount(const std::string& offerID) override;

protected:
    Json WriteValue() override;
    void ReadValue(const Json* stored) override;
};

/// The framework's offer instance cache.
class OfferInstanceCachePlayerPrefsVariable final : public AJsonPlayerPrefsValue<OfferInstanceCacheData>,
                                                    public IOfferInstanceCache {
    REFLECTED(OfferInstanceCachePlayerPrefsVariable);

public:
    using IOfferInstanceCache::TryGetInstance;
    Ref<IBaseOfferInstance> TryGetInstance(const std::string& offerID) override;
    void SetInstance(const std::string& offerID, Ref<IBaseOfferInstance> instance) override;
    void ClearInstance(const std::string& offerID) override;

protected:
    Json WriteValue() override;
    void ReadValue(const Json* stored) override;
};

}  // namespace Korrin
