/*
 * Drives the periodic help a tower gives: one shared coroutine waits out the cooldown, plays an
 * effect, awaits the kind's ExecuteAction and starts over. Enabling launches that coroutine with a
 * new token and disabling cancels it, as the loop has no exit of its own. The kinds either keep
 * what they act on from Initialize or ask for the owner unit at each action. When that is missing
 * they return early, with no number shown.
 */
#include "Entities/Level/Attachments/UtilityAttachments.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Time.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/Level/BoostAbility/BoostAbilityController.h"
#include "Entities/Level/Feedback/VitalNumberSpawnerService.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/Units/PlayerController.h"
#include "Entities/Modifiers/PlayerVariables.h"
#include "Entities/Pooling/LevelPools.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"

namespace Entities {

// Neither field is marked as required: SpawnMuzzleFlash does without the effect or falls back to
// the tower's own place.
REFLECT(AUtilityAttachmentController<>, AAttachmentController<>) {
    FIELD(_ActivationParticle);
    FIELD(_ActivationParticlePosition);
}
REFLECT(CoinGainAttachmentController, AUtilityAttachmentController<>) {}
REFLECT(HealAttachmentController, AUtilityAttachmentController<>) {}
REFLECT(ShieldAttachmentController, AUtilityAttachmentController<>) {}
REFLECT(BoostAbilityRefillAttachmentController, AUtilityAttachmentController<>) {}

// The loop must end with the attachment, and DisableBehaviour is what cancels its token.
void AUtilityAttachmentController<>::Terminate() {
    AAttachmentController<>::Terminate();
    DisableBehaviour();
}

// Without a config there is no cooldown to run on, so no loop starts. The task is not awaited
// here: it goes on by itself until its token is cancelled.
void AUtilityAttachmentController<>::EnableBehaviour() {
    AAttachmentController<>::EnableBehaviour();
    if (BaseConfig()) BehaviourRoutine(_working.Restart(DestroyToken()));
}

// Progress towards the next help is lost: enabling again starts the coroutine from its top, with a
// whole cooldown.
void AUtilityAttachmentController<>::DisableBehaviour() {
    _working.Cancel();
    AAttachmentController<>::DisableBehaviour();
}

Task<> AUtilityAttachmentController<>::BehaviourRoutine(CancellationToken token) {
    // The first help comes one whole cooldown after the tower starts to work.
    _cooldown.Start(Cooldown());
    while (true) {
        // A frame at least, however short the cooldown has become. The boost may cut it short meanwhile.
        do {
            co_await NextFrame(token);
        } while (!_cooldown.IsDone());
        SpawnMuzzleFlash();
        // Awaited, so the next cooldown is counted from the end of the help and not from its
        // beginning.
        co_await ExecuteAction(token);
        // Read again each time, so that a modifier tells on the next cycle. What the last frame overshot is not
        // made up for: each cycle lasts its whole cooldown.
        _cooldown.Start(Cooldown());
    }
}

// Any missing link, from the particle to the level's pools, skips the effect alone; the loop still
// goes on to the action.
void AUtilityAttachmentController<>::SpawnMuzzleFlash() const {
    if (!_ActivationParticle) return;
    const LevelSceneHandler* scene = _levelManager ? _levelManager->GetLevelSceneHandler().Get() : nullptr;
    LevelPools* pools = scene ? scene->LevelPoolController().Get() : nullptr;
    if (!pools) return;
    const SceneObject& place = _ActivationParticlePosition ? *_ActivationParticlePosition : Owner();
    pools->PlayEffect(*_ActivationParticle, place.Position(), place.Rotation());
}

void AUtilityAttachmentController<>::OnInitialized() {
    AAttachmentController<>::OnInitialized();
    _vitalSpawner = AGame::Service<VitalNumberSpawnerService>();
}

// Cuts towards zero and does not round: 2.7 shows as 2, and 0.4 as 0. Only the number shown loses
// its fraction, not the gain itself.
void AUtilityAttachmentController<>::ShowGain(double value, VitalNumberType type) const {
    if (_vitalSpawner) _vitalSpawner->SpawnVitalNumber(Math::TruncateToInt(value), Owner().Position(), type);
}

// Needs the level manager to be there once the base has run, since the player variables are taken
// from it.
void CoinGainAttachmentController::Initialize(CoinAttachmentConfig& config, RedadController* parentRedad) {
    AUtilityAttachmentController::Initialize(config, parentRedad);
    _currencyManager = AGame::Service<ICurrencyManager>();
    _playerVariables = &_levelManager->GetPlayerVariables();
    _coinGain = config.CoinGain;
}

Task<> CoinGainAttachmentController::ExecuteAction(CancellationToken) {
    if (!_currencyManager || !_playerVariables) co_return;
    // The number shown is the amount after the multiplier: if run coins count double, a gain of 10
    // pays 20 and shows 20.
    const CurrencyAmount paid =
        _playerVariables->MultiplyRunCoins({CurrencyGlobalData::Instance()->RunCoins, static_cast<double>(_coinGain)});
    _currencyManager->AddCurrency(paid);
    ShowGain(paid.Value(), VitalNumberType::Coin);
}

Task<> HealAttachmentController::ExecuteAction(CancellationToken) {
    // A heal would raise a fallen base, which is for the revive to do.
    IUnit* owner = OwnerUnit();
    if (!owner || !owner->IsAlive()) co_return;
    const float percentage = Config().HealPercentage;
    owner->HealByPercent(percentage);
    // The setting is a share out of 100: 10 with a maximum health of 250 shows 25. It is worked
    // out from the maximum, not from the health that was missing.
    ShowGain(percentage * owner->MaxHealth() / 100, VitalNumberType::Heal);
}

// Puts the gain in the list beside the base's variables, so that code going through the list
// reaches it as well. The pointer leads to a member and must not outlive this attachment.
std::vector<AModifiableVariable<>*> ShieldAttachmentController::GetAllModifiableVariables() {
    std::vector<AModifiableVariable<>*> variables = AUtilityAttachmentController::GetAllModifiableVariables();
    variables.push_back(&_shieldGain);
    return variables;
}

// Only a player has the shield that is charged here; with no owner, or with another kind of unit,
// the cycle passes without effect.
Task<> ShieldAttachmentController::ExecuteAction(CancellationToken) {
    PlayerController* player = OwnerUnit() ? OwnerUnit()->AsPlayer() : nullptr;
    if (!player) co_return;
    // The gain as modified, which the tower's stats show: a perk that raises it must raise what the wall gets.
    player->SetShield(player->Shield() + _shieldGain);
    ShowGain(_shieldGain, VitalNumberType::Shield);
}

// Looks the boost up once, after the base's Initialize. Where the scene or its boost is missing
// the pointer stays null, and every later action ends at once.
void BoostAbilityRefillAttachmentController::Initialize(BoostAbilityRefillAttachmentConfig& config,
                                                        RedadController* parentRedad) {
    AUtilityAttachmentController::Initialize(config, parentRedad);
    const LevelSceneHandler* scene = _levelManager ? _levelManager->GetLevelSceneHandler().Get() : nullptr;
    _boostAbilityController = scene ? scene->GetBoostAbilityController() : nullptr;
}

Task<> BoostAbilityRefillAttachmentController::ExecuteAction(CancellationToken) {
    if (!_boostAbilityController) co_return;
    BoostAbilityController& boost = *_boostAbilityController;
    // Only what is missing is added: with a total of 8, 6 left and a TimeRefill of 5, the refill
    // is 2. AddDuration would clamp the reserve anyway; the minimum keeps the number shown equal
    // to the time gained, which is 0 on a full reserve.
    const float refill = std::min(Config().TimeRefill, boost.TotalDuration() - boost.RemainingDuration());
    boost.AddDuration(refill);
    ShowGain(refill, VitalNumberType::BoostAbilityTime);
}

}  // namespace Entities
