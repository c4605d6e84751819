/*
 * Keeps a receiver's filter tags and moves lists of modifiers on and off receivers. The overloads
 * for one receiver do the work, and those for a span bring each live receiver to them. Modifiers
 * come off in two ways: one by one through TryRemoveFrom, or by provider through the variables
 * that the receiver lists.
 */
#include "Korrin/Modifiers/IModifierReceiver.h"

#include "Korrin/Modifiers/IModifierProvider.h"
#include "Korrin/Modifiers/Variables/ModifiableVariables.h"

namespace Korrin::inline Modifiers {

void IModifierReceiverFilter::AddModifierFilter(const std::string& filter) {
    // Tags added here stay unique, so RemoveModifierFilter need erase only the first match.
    if (!HasModifierFilter(filter)) ModifierFiltersList.push_back(filter);
}

void IModifierReceiverFilter::RemoveModifierFilter(std::string_view filter) {
    const auto found = std::ranges::find(ModifierFiltersList, filter);
    if (found != ModifierFiltersList.end()) ModifierFiltersList.erase(found);
}

bool IModifierReceiverFilter::HasModifierFilter(std::string_view filter) const {
    return std::ranges::find(ModifierFiltersList, filter) != ModifierFiltersList.end();
}

namespace ModifierExtensions {
namespace {

/// Over a copy, since a stat's listeners may add and remove receivers.
template <class Visit>
void ForEach(Receivers receivers, Visit visit) {
    // The copy holds weak references, so a receiver destroyed by an earlier visit tests false and
    // is skipped. One added during the walk is not visited.
    for (const Weak<IModifierReceiver>& receiver : std::vector(receivers.begin(), receivers.end())) {
        if (receiver) visit(*receiver);
    }
}

}  // namespace

void ApplyModifiers(IModifierReceiver& receiver, const ModifierList& modifiers) {
    // The list belongs to the caller and applying may run listeners, so the size is read again on
    // each pass.
    for (size_t i = 0; i < modifiers.size(); ++i) {
        if (modifiers[i]) modifiers[i]->TryApplyTo(receiver);
    }
}

void ApplyModifiers(Receivers receivers, const ModifierList& modifiers) {
    ForEach(receivers, [&](IModifierReceiver& receiver) { ApplyModifiers(receiver, modifiers); });
}

void RemoveModifiers(IModifierReceiver& receiver, const ModifierList& modifiers) {
    for (size_t i = 0; i < modifiers.size(); ++i) {
        if (modifiers[i]) modifiers[i]->TryRemoveFrom(receiver);
    }
}

void RemoveModifiers(Receivers receivers, const ModifierList& modifiers) {
    ForEach(receivers, [&](IModifierReceiver& receiver) { RemoveModifiers(receiver, modifiers); });
}

void RemoveModifiersWithProvider(IModifierReceiver& receiver, Weak<IModifierProvider> provider) {
    // Tests the id, not whether the provider still exists. The default id names nobody, so there
    // is nothing to look for.
    if (provider.Identity() == ObjectId{}) return;
    for (AModifiableVariable<>* variable : receiver.GetAllModifiableVariables()) {
        if (variable) variable->RemoveModifiersFrom(provider);
    }
}

void RemoveModifiersWithProvider(IModifierReceiver& receiver, Providers providers) {
    for (const Ref<IModifierProvider>& provider : providers) RemoveModifiersWithProvider(receiver, provider);
}

void RemoveModifiersWithProvider(Receivers receivers, Weak<IModifierProvider> provider) {
    ForEach(receivers, [&](IModifierReceiver& receiver) { RemoveModifiersWithProvider(receiver, provider); });
}

void RemoveModifiersWithProvider(Receivers receivers, Providers providers) {
    for (const Ref<IModifierProvider>& provider : providers) RemoveModifiersWithProvider(receivers, provider);
}

}  // namespace ModifierExtensions

}  // namespace Korrin::inline Modifiers
