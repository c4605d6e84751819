/*
 * Keeps the state of one tower and builds its controller from the definition. The setters of saved
 * fields write the field and mark the node dirty for the end of the frame. Definition, tier and
 * visual ID together choose the template, which InstantiateController copies below a given root
 * and binds to this instance.
 */
#include "Entities/Level/Towers/RedadInstance.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Utils/VisualPresets/VisualIDs.h"

namespace Entities {

// The keys are separate from the field names, so a field can be renamed while its key stays and
// older saves still load.
REFLECT(RedadInstance, APersistentSaveNode) {
    FIELD(_definition).Json("def");
    FIELD(_tier).Json("tier");
    FIELD(_slotCoords).Json("slot");
    FIELD(_templateVisualID).Json("prefabVisID");
    FIELD(_isCardStoredUntilNextRound).Json("isCardStoredUntilNextRound");
}

RedadInstance::RedadInstance(Ref<ARedadDefinition<>> definition, int tier)
    : _definition(std::move(definition)), _tier(tier) {}

RedadInstance::RedadInstance(Ref<ARedadDefinition<>> definition, int tier, Vector2Int slot)
    : RedadInstance(std::move(definition), tier, nullptr, slot) {}

RedadInstance::RedadInstance(Ref<ARedadDefinition<>> definition, int tier, Ref<TemplateVisualID> visualID,
                             Vector2Int slot)
    : _definition(std::move(definition)), _tier(tier), _slotCoords(slot), _templateVisualID(std::move(visualID)) {}

void RedadInstance::SetTier(int tier) {
    _tier = tier;
    SetDirty(DirtyFlag::OnEndOfFrame);
    // Dispatched after the field is written, because listeners read the new tier: TowersManager
    // builds the next controller from it at once.
    SignalTierChanged.Dispatch();
}

void RedadInstance::IncrementTier() {
    if (!IsMaxTier()) SetTier(_tier + 1);
}

bool RedadInstance::CanMergeWith(const RedadInstance& other) const {
    // With a last tier of 3, two tier 2 towers of one definition can merge, and two of tier 3
    // cannot.
    return _definition == other._definition && _tier == other._tier && !IsMaxTier();
}

void RedadInstance::SetSlotCoords(Vector2Int coords) {
    _slotCoords = coords;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void RedadInstance::SetTemplateVisualID(Ref<TemplateVisualID> visualID) {
    _templateVisualID = std::move(visualID);
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void RedadInstance::SetIsCardStoredUntilNextRound(bool stored) {
    _isCardStoredUntilNextRound = stored;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void RedadInstance::SetNumActiveSkillUpgrades(int count) {
    _numActiveSkillUpgrades = count;
    // No SetDirty here, since the count is not among the reflected fields.
    SignalNumActiveSkillUpgradesChanged.Dispatch();
}

RedadController* RedadInstance::GetTemplate() const {
    return _definition->GetTemplate(_tier, _templateVisualID.Get());
}

std::string RedadInstance::GetVisualID() const {
    return fmt::format("{}_{}", _definition->UniqueID(), _tier);
}

RedadController* RedadInstance::InstantiateController(SceneObject& root) {
    const RedadController* original = GetTemplate();
    if (!original) {
        Debug::LogErrorFormat("The tower '{}' has no template for tier {}", _definition->AssetName(), _tier);
        return nullptr;
    }
    RedadController& controller = Instantiate(*original, &root);
    // The copy goes to the root's origin, whatever position the template was authored at.
    controller.Owner().SetLocalPosition(Vectors::ZERO);
    controller.Initialize(*this, _definition->TargetLayerMasks());
    return &controller;
}

}  // namespace Entities
