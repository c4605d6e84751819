#pragma once

#include "Entities/ModBehaviours/IModBehaviour.h"
#include "Korrin/Modifiers/IModifierProvider.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Korrin::inline Modifiers::inline Templates {
class ISimpleModifierTemplate;
}  // namespace Korrin::inline Modifiers::inline Templates

namespace Entities {

/// A rule that a level brings into its run, and the badge that tells the player of it.
class ALevelMutator : public SavedDefinition {
    REFLECTED(ALevelMutator);

public:
    virtual void Initialize() {}
    virtual void Terminate() {}
    /// Sets the variables of its name or description.
    virtual void PopulateParams(LocalizedString& text) const {}
    /// Without a provider, as the modifiers of no one in particular; the manager names itself.
    virtual ModifierList GetModifiers(const Weak<IModifierProvider>& provider = nullptr) const { return {}; }
    /// With their texts filled in.
    VisualBundles GetVisuals() const;

protected:
    ALevelMutator() = default;

private:
    VisualPresetBundle _VisualBundle;
};

/// Changes stats.
class ModifierMutator final : public ALevelMutator {
    REFLECTED(ModifierMutator);

public:
    void PopulateParams(LocalizedString& text) const override;
    ModifierList GetModifiers(const Weak<IModifierProvider>& provider = nullptr) const override;

private:
    std::vector<Ref<ISimpleModifierTemplate>> _Modifiers;
};

/// Switches a mod behaviour on.
class LevelModBehaviourMutator final : public ALevelMutator, public IModBehaviourDefinition {
    REFLECTED(LevelModBehaviourMutator);

public:
    void Initialize() override;
    void Terminate() override;

private:
    Ref<IModBehaviourTemplate> _Template;
};

/// Only a badge, for a rule that is made elsewhere.
class VisualOnlyMutator final : public ALevelMutator {
    REFLECTED(VisualOnlyMutator);
};

}  // namespace Entities
