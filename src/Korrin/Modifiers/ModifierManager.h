#pragma once

#include "Korrin/Core/Services/AService.h"
#include "Korrin/Modifiers/IModifierProvider.h"
#include "Korrin/Modifiers/IModifierReceiver.h"

namespace Korrin {

/// Keeps the stats of a group of receivers in step with the modifiers of a group of providers. It holds its providers
/// until they are removed, and forgets a receiver that has gone. Adding twice, or removing a stranger, does nothing.
class IModifierResolver : public virtual Object {
public:
    void AddReceiver(Weak<IModifierReceiver> receiver);
    /// Takes the current modifiers off it.
    void RemoveReceiver(Weak<IModifierReceiver> receiver);
    void ClearReceivers();

    void AddProvider(Ref<IModifierProvider> provider);
    /// Takes its records off every receiver.
    void RemoveProvider(Ref<IModifierProvider> provider);
    void ClearProviders();

    /// Those of all providers, in the providers' order.
    const ModifierList& CurrentModifiers() const { return _currentModifiers; }

    Signal<> ModifiersUpdated;

protected:
    virtual void OnProviderAdded(IModifierProvider& provider) { RefreshCurrentModifiers(); }
    void DropProviders();

    ModifierList _currentModifiers;

private:
    void OnProviderUpdated(IModifierProvider& provider);
    void RefreshCurrentModifiers();

    std::vector<Ref<IModifierProvider>> _providers;
    std::vector<Weak<IModifierReceiver>> _receivers;
};

/// The game-wide group.
class ModifierManager final : public AServiceManager<ModifierManager>, public IModifierResolver {
    REFLECTED(ModifierManager);
};

/// A local group. Adding a provider does not raise ModifiersUpdated.
class ModifierResolver final : public IModifierResolver {
public:
    /// Takes everything off the receivers and lets go of everybody, without a signal.
    void Dispose();

private:
    void OnProviderAdded(IModifierProvider& provider) override;
};

}  // namespace Korrin
