#pragma once

#include "Korrin/Modifiers/IModifier.h"

namespace Korrin::inline Modifiers {

/// A source of modifiers: the talents, the run's skills, the difficulty.
class IModifierProvider : public virtual Object {
public:
    /// Stands in wherever a modifier or a record needs a provider and was given none.
    static Weak<IModifierProvider> Undefined();

    /// Each must name this provider, or it will outlive the provider's removal.
    virtual ModifierList GetCurrentModifiers() = 0;

    /// The provider dispatches it with itself when its modifiers have changed.
    Signal<IModifierProvider&> ModifiersUpdatedSignal;
};

/// A provider of a fixed list.
class SimpleModifierProvider final : public IModifierProvider {
public:
    explicit SimpleModifierProvider(ModifierList modifiers = {}) : Modifiers(std::move(modifiers)) {}

    ModifierList GetCurrentModifiers() override { return Modifiers; }

    ModifierList Modifiers;
};

}  // namespace Korrin::inline Modifiers
