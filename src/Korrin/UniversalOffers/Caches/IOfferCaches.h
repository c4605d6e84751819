#pragma once

#include <optional>
#include <string>

#include "Engine/Core/OrderedMap.h"
#include "Korrin/Data/UDateTime.h"
#include "Korrin/Data/Variables/AVariable.h"
#include "Korrin/Saving/DirtyFlag.h"
#include "Korrin/UniversalOffers/IBaseOffer.h"
#include "Korrin/Utils/SerializableDictionary.h"

namespace Korrin {

/// How many videos one offer has had.
struct AdWatchedData {
    REFLECTED_STRUCT(AdWatchedData);

    AdWatchedData() = default;
    AdWatchedData(std::string offerId, int count) : Count(count), _OfferId(std::move(offerId)) {}
    const std::string& OfferId() const { return _OfferId; }

    bool operator==(const AdWatchedData&) const = default;

    int Count = 0;

private:
    std::string _OfferId;
};

/// The watched-video counts of every offer that needs more than one.
struct OfferAdWatchedData {
    REFLECTED_STRUCT(OfferAdWatchedData);

    bool operator==(const OfferAdWatchedData&) const = default;
    int GetWatchedCount(const std::string& offerID) const;
    void SetWatchedCount(const std::string& offerID, int count);
    void ResetWatchedCount(const std::string& offerID);
    void IncrementWatchedCount(const std::string& offerID);

private:
    std::vector<AdWatchedData> _Data;
};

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

/// How many rewarded videos have been watched towards each offer that needs more than one: a variable of those counts.
class IOfferAdWatchedCache : public virtual IVariable<OfferAdWatchedData> {
public:
    /// 0 for an offer that has none.
    virtual int GetWatchedCount(const std::string& offerID) = 0;
    virtual void SetWatchedCount(const std::string& offerID, int count) = 0;
    virtual void ResetWatchedCount(const std::string& offerID) = 0;
    virtual void IncrementWatchedCount(const std::string& offerID) = 0;
};

/// Offer instances, by offer id, that outlive the session that made them.
class IOfferInstanceCache : public virtual Object {
public:
    /// Null when none is kept.
    virtual Ref<IBaseOfferInstance> TryGetInstance(const std::string& offerID) = 0;
    /// Null also when the one kept is of another kind.
    template <class TInstance>
    Ref<TInstance> TryGetInstance(const std::string& offerID) {
        return Cast<TInstance>(TryGetInstance(offerID));
    }
    virtual void SetInstance(const std::string& offerID, Ref<IBaseOfferInstance> instance) = 0;
    virtual void ClearInstance(const std::string& offerID) = 0;
};

/// How often each variant of a periodic offer has been bought since its selector last started over, and when.
class IPeriodicOfferCache : public virtual Object {
public:
    /// One more purchase, now.
    virtual void RegisterOfferPurchased(const std::string& offerID, DirtyFlag flag) = 0;
    /// Keeps the time of the last purchase.
    virtual void SetOfferPurchasedCount(const std::string& offerID, int count, DirtyFlag flag) = 0;
    virtual int GetOfferPurchasedCount(const std::string& offerID) = 0;
    virtual bool IsOfferPurchased(const std::string& offerID) = 0;
    /// Null for an offer never counted.
    virtual std::optional<UDateTime> TryGetLastOfferPurchasedTimestamp(const std::string& offerID) = 0;
};

}  // namespace Korrin
