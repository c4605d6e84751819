#pragma once

#include <span>

#include "Korrin/Modifiers/IModifier.h"

namespace Korrin::inline Modifiers {

/// Something with stats. For each stat it also implements that stat's owner interface, which derives from this one
/// virtually.
class IModifierReceiver : public virtual Object {
public:
    /// Every stat: one that is left out keeps the records of providers that have gone.
    virtual std::vector<AModifiableVariable<>*> GetAllModifiableVariables() = 0;
};

/// A receiver with tags for constraints to test.
class IModifierReceiverFilter : public virtual IModifierReceiver {
public:
    void AddModifierFilter(const std::string& filter);
    void RemoveModifierFilter(std::string_view filter);
    void ClearModifierFilters() { ModifierFiltersList.clear(); }
    bool HasModifierFilter(std::string_view filter) const;

    std::vector<std::string> ModifierFiltersList;
};

/// Missing modifiers, receivers and providers are passed over.
namespace ModifierExtensions {

using Receivers = std::span<const Weak<IModifierReceiver>>;
using Providers = std::span<const Ref<IModifierProvider>>;

void ApplyModifiers(IModifierReceiver& receiver, const ModifierList& modifiers);
void ApplyModifiers(Receivers receivers, const ModifierList& modifiers);
/// By id, whoever wrote the records.
void RemoveModifiers(IModifierReceiver& receiver, const ModifierList& modifiers);
void RemoveModifiers(Receivers receivers, const ModifierList& modifiers);
/// By provider, whatever the ids.
void RemoveModifiersWithProvider(IModifierReceiver& receiver, Weak<IModifierProvider> provider);
void RemoveModifiersWithProvider(IModifierReceiver& receiver, Providers providers);
void RemoveModifiersWithProvider(Receivers receivers, Weak<IModifierProvider> provider);
void RemoveModifiersWithProvider(Receivers receivers, Providers providers);

}  // namespace ModifierExtensions

}  // namespace Korrin::inline Modifiers
