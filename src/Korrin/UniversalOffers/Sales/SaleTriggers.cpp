/*
 * Keeps, for each trigger, one record per offer provider with the owners that hold the trigger on,
 * and turns triggered sales on and off from it. Add, Remove and Clear change the records first and
 * then dispatch StateChanged. A sale listens from Enable until Disable and answers by looking up
 * its own provider's entries, so its availability is the cached result of the last lookup.
 */
#include "Korrin/UniversalOffers/Sales/SaleTriggers.h"

#include <algorithm>

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(SaleTriggerDefinition, SavedDefinition) {}

REFLECT(SaleTriggerDefinitionsTranslator, ADefinitionsTranslator) {}

REFLECT(TriggeredSaleOfferVariant<>, ABaseOfferVariant<>) {
    FIELD(_Trigger);
    FIELD(_PricingData).Json("Pricing");
}

bool SaleTriggerDefinition::Set(const ABaseOfferDefinitionProvider<>& provider, const SaleTriggerMetadata& metadata,
                                bool state) {
    return state ? Add(provider, metadata) : Remove(provider, metadata);
}

bool SaleTriggerDefinition::Add(const ABaseOfferDefinitionProvider<>& provider, const SaleTriggerMetadata& metadata) {
    auto record = Find(provider);
    // A new record cannot stay behind empty: it holds no entry that could match below, so the push
    // always follows.
    if (record == _currentRecords.end()) record = _currentRecords.insert(record, {provider.Identity(), {}});
    std::vector<SaleTriggerMetadata>& entries = record->Metadata;
    if (std::ranges::find(entries, metadata) != entries.end()) return false;
    entries.push_back(metadata);
    StateChanged.Dispatch();
    return true;
}

bool SaleTriggerDefinition::Remove(const ABaseOfferDefinitionProvider<>& provider,
                                   const SaleTriggerMetadata& metadata) {
    // Captured by reference, so that copies made of the predicate share it. After the first match
    // the rest are kept, even equal ones.
    bool removedOne = false;
    return Remove(provider, [&](const SaleTriggerMetadata& entry) {
        if (removedOne || !(entry == metadata)) return false;
        return removedOne = true;
    });
}

bool SaleTriggerDefinition::Remove(const ABaseOfferDefinitionProvider<>& provider,
                                   const std::function<bool(const SaleTriggerMetadata&)>& predicate) {
    const auto record = Find(provider);
    if (record == _currentRecords.end()) return false;
    // The count is taken before the empty record is erased, as `record` is no longer valid after
    // that. With the empty record gone, TryGet returns null once the last owner lets go.
    const size_t removed = std::erase_if(record->Metadata, predicate);
    if (record->Metadata.empty()) _currentRecords.erase(record);
    if (removed == 0) return false;
    StateChanged.Dispatch();
    return true;
}

const std::vector<SaleTriggerMetadata>* SaleTriggerDefinition::TryGet(
    const ABaseOfferDefinitionProvider<>& provider) const {
    const auto record = std::ranges::find(_currentRecords, provider.Identity(), &SaleTriggerRecord::Provider);
    return record == _currentRecords.end() ? nullptr : &record->Metadata;
}

std::vector<SaleTriggerDefinition::SaleTriggerRecord>::iterator SaleTriggerDefinition::Find(
    const ABaseOfferDefinitionProvider<>& provider) {
    return std::ranges::find(_currentRecords, provider.Identity(), &SaleTriggerRecord::Provider);
}

void SaleTriggerDefinition::Clear() {
    _currentRecords.clear();
    StateChanged.Dispatch();
}

std::string TriggeredSaleOfferVariant<>::VariantID() const {
    return _Trigger ? _Trigger->UniqueID() : std::string();
}

void TriggeredSaleOfferVariant<>::Enable(const std::string& baseOfferID, const Ref<IBaseOffer>& offerTemplate,
                                         ABaseOfferDefinitionProvider<>& provider) {
    ABaseOfferVariant<>::Enable(baseOfferID, offerTemplate, provider);
    // Must be set before Refresh, which finds no entries without a provider. That Refresh also
    // picks up entries added before the sale began to listen.
    _provider = &provider;
    if (_Trigger) _Trigger->StateChanged.AddListener(this, &TriggeredSaleOfferVariant<>::Refresh);
    Refresh();
}

void TriggeredSaleOfferVariant<>::Disable() {
    if (_Trigger) _Trigger->StateChanged.RemoveListener(this, &TriggeredSaleOfferVariant<>::Refresh);
    ABaseOfferVariant<>::Disable();
}

// The trigger's signal does not say which provider changed, so a sale also dispatches when another
// provider's entry did. Listeners have to read IsAvailable again.
void TriggeredSaleOfferVariant<>::Refresh() {
    const std::vector<SaleTriggerMetadata>* entries = _Trigger && _provider ? _Trigger->TryGet(*_provider) : nullptr;
    _isAvailable = entries && !entries->empty();
    _stateChanged.Dispatch();
}

}  // namespace Korrin
