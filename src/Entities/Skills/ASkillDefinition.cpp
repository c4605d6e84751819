/*
 * Prices a skill and decides whether it may be offered, from its authored fields and the skills
 * already held or drawn.
 */
#include "Entities/Skills/ASkillDefinition.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Skills/Generation/SkillGenerationContext.h"
#include "Korrin/Conditions/ICondition.h"
#include "Korrin/CurrencySystem/LevelPricing.h"

namespace Entities {

REFLECT(ASkillDefinition, AAnalyticsDefinition) {
    FIELD(_MaxIdenticalInstances)
        .Json("maxInstances")
        .Alias("_MaxInstances")
        .Alias("_MaxLevel")
        .With(Tooltip("Note that higher skill rarities may count for multiple instances."));
    FIELD(_CanGenerateCondition).Json("condition");
    FIELD(_HasComplexDescription).Json("hasComplexDescription");
    FIELD(_Pricing).Json("pricing");
    FIELD(_Visual);
}

// The level goes to the pricing unchanged; without a pricing the result is a default amount.
CurrencyAmount ASkillDefinition::GetPrice(int level) const {
    return _Pricing ? _Pricing->GetPrice(level) : CurrencyAmount();
}

std::optional<float> ASkillDefinition::CanGenerate(const SkillGenerationContext& context, int) const {
    // Compares definitions alone, so the same skill at another rarity also counts as present.
    const auto isAmong = [this](const SkillList& skills) {
        return std::ranges::any_of(skills, [this](const auto& skill) { return skill->Definition().Get() == this; });
    };
    if (IsUnique() && (isAmong(context.OtherCurrentlyGeneratedSkills()) || isAmong(context.CurrentSkills())))
        return std::nullopt;
    if (_CanGenerateCondition && !_CanGenerateCondition->Evaluate()) return std::nullopt;
    // Every skill that passes has the same weight of 1 in every column; an override is needed for
    // any other chance.
    return 1;
}

}  // namespace Entities
