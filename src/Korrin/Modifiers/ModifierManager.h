#pragma once

#include "Korrin/Core/Services/AService.h"
#include "Korrin/Modifiers/IModifierProvider.h"
#include "Korrin/Modifiers/IModifierReceiver.h"

namespace Korrin::inline Modifiers {

/// Keeps the stats of a group of receivers in step with the modifiers of a group of providers.
class IModifierResolver : public virtual Object {
public:
    virtual void AddReceiver(Weak<IModifierReceiver> receiver) = 0;
    /// Takes the current modifiers off it.
    virtual void RemoveReceiver(Weak<IModifierReceiver> receiver) = 0;
    virtual void ClearReceivers() = 0;
    virtual void AddProvider(Ref<IModifierProvider> provider) = 0;
    /// Takes its records off every receiver.
    virtual void RemoveProvider(Ref<IModifierProvider> provider) = 0;
    virtual void ClearProviders() = 0;
};

/// The routing that the manager and a local resolver share. It holds its providers until they are removed, and
/// forgets a receiver that has gone. Adding twice, or removing a stranger, does nothing.
class AModifierRouting : public IModifierResolver {
public:
    void AddReceiver(Weak<IModifierReceiver> receiver) override;
    void RemoveReceiver(Weak<IModifierReceiver> receiver) override;
    void ClearReceivers() override;
    void AddProvider(Ref<IModifierProvider> provider) override;
    void RemoveProvider(Ref<IModifierProvider> provider) override;
    void ClearProviders() override;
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
class ModifierManager final : public AServiceManager<ModifierManager>, public AModifierRouting {
    REFLECTED(ModifierManager);
};

/// A local group. Adding a provider does not raise ModifiersUpdated.
class ModifierResolver final : public AModifierRouting {
public:
    /// Takes everything off the receivers and lets go of everybody, without a signal.
    void Dispose();

private:
    void OnProviderAdded(IModifierProvider& provider) override;
};

}  // namespace Korrin::inline Modifiers
