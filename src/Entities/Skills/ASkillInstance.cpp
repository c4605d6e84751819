/*
 * Joins a definition with a rarity: the rarity's number is the level at which the definition gives
 * its price and its description.
 */
#include "Entities/Skills/ASkillInstance.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Rarities/RarityTranslators.h"
#include "Entities/Skills/ASkillDefinition.h"

namespace Entities {

REFLECT(ASkillInstance, APersistentSaveNode) {
    FIELD(_Definition).Json("Def");
    FIELD(_Rarity).Json("Rrt").OmitDefault();
}

// Fills a missing rarity at the first request and keeps it, which is why the field is mutable. An
// empty rarity list makes at(0) throw.
const Ref<RarityDefinition>& ASkillInstance::Rarity() const {
    if (!_Rarity) _Rarity = RarityDefinitionsTranslator::Instance()->Definitions().at(0);
    return _Rarity;
}

int ASkillInstance::RarityNumber() const {
    return Rarity()->RarityNumber();
}

CurrencyAmount ASkillInstance::GetPrice() const {
    return _Definition->GetPrice(RarityNumber());
}

bool ASkillInstance::IsRequiresAd() const {
    return Rarity()->RequireAdForSkill();
}

VisualBundles ASkillInstance::GetVisuals() const {
    VisualBundles visuals = Rarity()->GetVisuals();
    std::ranges::copy(_Definition->GetVisuals(), std::back_inserter(visuals));
    return visuals;
}

void ASkillInstance::PopulateParams(LocalizedString& text) const {
    _Definition->PopulateParams(text, RarityNumber());
}

// Both the runtime type and the definition must match; rarity and instance id play no part.
bool ASkillInstance::IsCompatible(const ASkillInstance& other) const {
    return typeid(other) == typeid(*this) && other._Definition == _Definition;
}

bool ASkillInstance::IsValid() const {
    return _Definition && _Definition->IsValid();
}

}  // namespace Entities
