/*
 * Keeps the stats of _receivers in step with the lists of _providers. _currentModifiers caches
 * those lists joined together, so a new receiver is brought up to date without asking the
 * providers again. When a provider signals a change, its records are stripped, its new list is
 * applied and the cache is rebuilt. ModifierResolver differs in appending to the cache when a
 * provider is added.
 */
#include "Korrin/Modifiers/ModifierManager.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin::inline Modifiers {

using namespace ModifierExtensions;

REFLECT(ModifierManager, ABaseServiceManager<>) {}

void AModifierRouting::AddReceiver(Weak<IModifierReceiver> receiver) {
    if (!receiver || std::ranges::find(_receivers, receiver) != _receivers.end()) return;
    ApplyModifiers(*receiver, _currentModifiers);
    // Receivers that have gone are swept out only when the vector is full, which may free room and
    // save it from growing.
    if (_receivers.size() == _receivers.capacity()) std::erase(_receivers, nullptr);
    _receivers.push_back(receiver);
}

void AModifierRouting::RemoveReceiver(Weak<IModifierReceiver> receiver) {
    if (std::erase(_receivers, receiver) > 0 && receiver) RemoveModifiers(*receiver, _currentModifiers);
}

void AModifierRouting::ClearReceivers() {
    // The member is emptied before any stat changes, so a receiver added by a listener lands in
    // the new list and is kept.
    RemoveModifiers(std::exchange(_receivers, {}), _currentModifiers);
}

void AModifierRouting::AddProvider(Ref<IModifierProvider> provider) {
    if (!provider || std::ranges::find(_providers, provider) != _providers.end()) return;
    _providers.push_back(provider);
    provider->ModifiersUpdatedSignal.AddListener(this, &AModifierRouting::OnProviderUpdated);
    ApplyModifiers(_receivers, provider->GetCurrentModifiers());
    OnProviderAdded(*provider);
}

void AModifierRouting::RemoveProvider(Ref<IModifierProvider> provider) {
    // The parameter is a Ref of its own, so the provider can still be used below after the list
    // has let go of it.
    if (std::erase(_providers, provider) == 0) return;
    provider->ModifiersUpdatedSignal.RemoveListener(this, &AModifierRouting::OnProviderUpdated);
    RemoveModifiersWithProvider(_receivers, provider);
    RefreshCurrentModifiers();
}

void AModifierRouting::ClearProviders() {
    DropProviders();
    RefreshCurrentModifiers();
}

void AModifierRouting::DropProviders() {
    // The local list keeps the providers alive until their records are off. The cache is left for
    // the caller to deal with.
    const std::vector<Ref<IModifierProvider>> providers = std::exchange(_providers, {});
    for (const Ref<IModifierProvider>& provider : providers) {
        provider->ModifiersUpdatedSignal.RemoveListener(this, &AModifierRouting::OnProviderUpdated);
    }
    RemoveModifiersWithProvider(_receivers, providers);
}

void AModifierRouting::OnProviderUpdated(IModifierProvider& provider) {
    // Goes by provider because the provider may already return a different list, which would not
    // match the old records.
    RemoveModifiersWithProvider(_receivers, &provider);
    ApplyModifiers(_receivers, provider.GetCurrentModifiers());
    RefreshCurrentModifiers();
}

void AModifierRouting::RefreshCurrentModifiers() {
    ModifierList modifiers;
    for (const Ref<IModifierProvider>& provider : std::vector(_providers)) {
        std::ranges::move(provider->GetCurrentModifiers(), std::back_inserter(modifiers));
    }
    // The list is built aside and swapped in whole before the signal, so listeners read the new
    // one.
    _currentModifiers = std::move(modifiers);
    ModifiersUpdated.Dispatch();
}

void ModifierResolver::Dispose() {
    // This leaves _currentModifiers filled, so ClearReceivers can still take off by id a modifier
    // that names some other provider.
    DropProviders();
    ClearReceivers();
}

void ModifierResolver::OnProviderAdded(IModifierProvider& provider) {
    // AddProvider has just put the provider last, so appending gives the same order as a rebuild.
    std::ranges::move(provider.GetCurrentModifiers(), std::back_inserter(_currentModifiers));
}

}  // namespace Korrin::inline Modifiers
