/*
 * Connects reward widgets to info bubbles. Buttons supply a definition when asked: the chest
 * button refreshes its data from a display, the rewards button fills in a definition that it
 * shares with others, and the wrapper button builds a new one around a look. Controllers then take
 * the definition and hand its generator to a reward display, which they clean first so that
 * entries from an earlier bubble do not linger.
 */
#include "Entities/Rewards/Views/RewardInfoBubbles.h"

#include "Entities/Rewards/Chests/ChestDisplays.h"
#include "Entities/Rewards/Wrappers/RewardWrapper.h"
#include "Entities/View/InfoBubbles/VisualInfoBubbles.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Rewards/Generators/IRewardGeneratorContextProvider.h"
#include "Korrin/Rewards/Views/RewardGeneratorDisplayController.h"

namespace Entities {

REFLECT(ChestInfoBubbleButton, BaseInfoBubbleButton) {
    FIELD(_ChestDisplay);
}

REFLECT(ChestInfoBubbleController, AInfoBubbleController<>) {
    FIELD(_ChestDisplay).Required();
    FIELD(_ContentDisplay).Required();
}

REFLECT(RewardsInfoBubbleDefinition, InfoBubbleDefinition) {
    FIELD(_RewardGenerator);
    FIELD(_RewardGeneratorContext);
}

REFLECT(RewardsInfoBubbleButton, AInfoBubbleButton) {
    FIELD(_BubbleDefinition).Required();
    FIELD(_RewardGenerator);
    FIELD(_RewardGeneratorContext);
}

REFLECT(RewardsInfoBubbleController, AInfoBubbleController<>) {
    FIELD(_RewardDisplay).Required();
}

REFLECT(RewardWrapperInfoBubbleButton, AInfoBubbleButton) {
    FIELD(_BaseDefinition).Required();
    FIELD(_RewardWrapperDisplay);
    FIELD(_ChestRewardInstanceDisplay);
}

Ref<IInfoBubbleDefinition> ChestInfoBubbleButton::TryGetBubbleDefinition() {
    // Data has to be refreshed before the base call below, which makes the definition. With no
    // display linked, Data keeps the value it had.
    if (_ChestDisplay) Data = _ChestDisplay->GetChestDefinition();
    return BaseInfoBubbleButton::TryGetBubbleDefinition();
}

void ChestInfoBubbleController::SetDefinition(RuntimeInfoBubbleDefinition<Ref<ChestDefinition>>& definition) {
    AInfoBubbleController::SetDefinition(definition);
    _ChestDisplay->SetChest(definition.Data);
    // The contents are listed for the game's current context. Without a provider the generator is
    // displayed with a null context.
    const auto provider = AGame::Service<IRewardGeneratorContextProvider>();
    _ContentDisplay->CleanDisplay();
    _ContentDisplay->DisplayRewardGenerator(*definition.Data->RewardGenerator(),
                                            provider ? provider->GetContext() : nullptr);
}

void RewardsInfoBubbleDefinition::SetRewardGeneratorContext(const GeneratorContext& context) {
    if (context) _RewardGeneratorContext = context;
}

void RewardsInfoBubbleButton::SetRewardGeneratorContext(const GeneratorContext& context) {
    if (context) _RewardGeneratorContext = context;
}

Ref<IInfoBubbleDefinition> RewardsInfoBubbleButton::TryGetBubbleDefinition() {
    if (!_BubbleDefinition) return nullptr;
    // Written on each request, since another button may have used the definition in between. A
    // null generator is written too, and the bubble then lists nothing.
    _BubbleDefinition->SetRewardGenerator(_RewardGenerator);
    _BubbleDefinition->SetRewardGeneratorContext(_RewardGeneratorContext);
    return _BubbleDefinition;
}

bool RewardsInfoBubbleController::ShowBubble(Vector3 position, IInfoBubbleDefinition& definition, const Camera& cam,
                                             InfoBubblePlacement preferredPlacement) {
    // The base goes first: if it refuses to show the bubble, the reward display is left untouched.
    if (!AInfoBubbleController::ShowBubble(position, definition, cam, preferredPlacement)) return false;
    // Cleaned even when there is no generator to show, or the bubble would still list the previous
    // one's rewards.
    _RewardDisplay->CleanDisplay();
    const RewardsInfoBubbleDefinition& current = *CurrentDefinition();
    if (current.RewardGenerator())
        _RewardDisplay->DisplayRewardGenerator(*current.RewardGenerator(), current.RewardGeneratorContext());
    return true;
}

Ref<IInfoBubbleDefinition> RewardWrapperInfoBubbleButton::TryGetBubbleDefinition() {
    return New<DynamicVisualInfoBubbleDefinition>(_BaseDefinition, VisualBundles{FindVisual()});
}

const VisualPresetBundle* RewardWrapperInfoBubbleButton::FindVisual() const {
    const auto preset = _RewardWrapperDisplay ? _RewardWrapperDisplay->CurrentPreset() : nullptr;
    // A wrapper wins over a chest, but only if its preset has a definition. Otherwise the chest
    // display is tried, and null means that neither has a look to offer.
    if (preset && preset->Definition()) return &preset->Definition()->VisualBundle();
    const auto chest = _ChestRewardInstanceDisplay ? _ChestRewardInstanceDisplay->GetChestDefinition() : nullptr;
    return chest ? &chest->VisualPreset() : nullptr;
}

}  // namespace Entities
