/*
 * Ties a provider's availability to its optional requirement. Initialize subscribes and stores a
 * first answer, later changes refresh it and are passed on as state changes, and Disable
 * unsubscribes. IsAvailable reads the stored answer and does not evaluate.
 */
#include "Korrin/UniversalOffers/Definitions/ABaseOfferDefinitionProvider.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Conditions/IRequirement.h"
#include "Korrin/Core/AGame.h"

namespace Korrin {

REFLECT(ABaseOfferDefinitionProvider<>, SavedDefinition) {
    FIELD(_Requirement);
}

REFLECT(InvalidatedOfferDefinitionProvider, ABaseOfferDefinitionProvider<>) {}

bool ABaseOfferDefinitionProvider<>::IsAvailable() const {
    return !_Requirement || _requirementFulfilled;
}

void ABaseOfferDefinitionProvider<>::Initialize(OfferManager*) {
    if (!_Requirement) return;
    _Requirement->RegisterListeners();
    _Requirement->StateChangedSignal().AddListener(this, &ABaseOfferDefinitionProvider<>::OnRequirementChanged);
    // Stored without a dispatch: listeners hear of later changes, not of this first answer.
    _requirementFulfilled = _Requirement->Evaluate();
}

void ABaseOfferDefinitionProvider<>::Disable() {
    if (!_Requirement) return;
    _Requirement->StateChangedSignal().RemoveListener(this, &ABaseOfferDefinitionProvider<>::OnRequirementChanged);
    _Requirement->UnregisterListeners();
}

std::string ABaseOfferDefinitionProvider<>::CurrentOfferID() const {
    if (!AGame::HasInstance()) return "None";
    const Ref<IBaseOffer> current = GetCurrentBaseOffer();
    return current ? current->OfferID() : "None";
}

void ABaseOfferDefinitionProvider<>::DispatchStateChanged() {
    _onStateChangedSignal.Dispatch();
    OnStateChanged();
}

void ABaseOfferDefinitionProvider<>::OnRequirementChanged() {
    // Refreshed before the dispatch, so that a listener asking IsAvailable gets the new answer.
    // The signal goes out even when the answer is the same as before.
    _requirementFulfilled = _Requirement->Evaluate();
    DispatchStateChanged();
}

}  // namespace Korrin
