#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Korrin::inline Utils::inline NumberFormatting {
class ABaseNumberFormatterDefinition;
}  // namespace Korrin::inline Utils::inline NumberFormatting

namespace Korrin {}

namespace Entities {

/// Something that a skill does at the moment it is taken.
class ISkillAction : public virtual Object {
public:
    virtual void Execute() const = 0;
    /// Sets the variables of a description.
    virtual void PopulateParams(LocalizedString& text) const = 0;
    virtual VisualBundles GetVisuals() const = 0;
    virtual bool HasDisplayValue() const = 0;
    virtual std::string GetFormattedDisplayValue() const = 0;
};

/// Mends the base. A description has the amount as {VALUE}.
class HealSkillAction final : public ISkillAction {
    REFLECTED(HealSkillAction);

public:
    void Execute() const override;
    void PopulateParams(LocalizedString& text) const override;
    VisualBundles GetVisuals() const override { return {&_Visual}; }
    bool HasDisplayValue() const override { return true; }
    std::string GetFormattedDisplayValue() const override;

private:
    float _HealPercentage = 30;
    VisualPresetBundle _Visual;
    Ref<ABaseNumberFormatterDefinition> _NumberFormatter;
};

}  // namespace Entities
