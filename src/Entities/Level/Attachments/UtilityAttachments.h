#pragma once

#include "Engine/Tasks/Countdown.h"
#include "Entities/Level/Attachments/AAttachmentController.h"
#include "Entities/Level/Attachments/UtilityConfigs.h"

namespace Engine {
class ParticleSystem;
}

namespace Korrin {
class ICurrencyManager;
}

namespace Entities {

class BoostAbilityController;
class PlayerVariables;
class VitalNumberSpawnerService;
enum class VitalNumberType;

template <class TConfig = void>
class AUtilityAttachmentController;

/// What a tower without a weapon carries: it helps the player's side at the end of every cooldown.
template <>
class AUtilityAttachmentController<> : public AAttachmentController<> {
    REFLECTED(AUtilityAttachmentController);

public:
    void Terminate() override;
    void EnableBehaviour() override;
    void DisableBehaviour() override;
    void ResetCooldown() override { _cooldown.Start(0); }

    /// Runs while it is enabled: at the end of every cooldown, the flash and the kind's help.
    Task<> BehaviourRoutine(CancellationToken token);
    /// The activation effect, at its place or the tower's, from the level's pools.
    void SpawnMuzzleFlash() const;
    /// The kind's help. Every kind is over at once.
    virtual Task<> ExecuteAction(CancellationToken token) = 0;

protected:
    void OnInitialized() override;
    /// Floats up from the tower, without its fraction.
    void ShowGain(double value, VitalNumberType type) const;

private:
    Ref<ParticleSystem> _ActivationParticle;
    Weak<SceneObject> _ActivationParticlePosition;  ///< Without one, its own object.

    CancellationSource _working;
    Weak<VitalNumberSpawnerService> _vitalSpawner;
    Countdown _cooldown;
};

/// A utility bound to its kind of config.
template <class TConfig>
class AUtilityAttachmentController : public AConfiguredAttachment<TConfig, AUtilityAttachmentController<>> {};

/// Pays run coins.
class CoinGainAttachmentController final : public AUtilityAttachmentController<CoinAttachmentConfig> {
    REFLECTED(CoinGainAttachmentController);

public:
    using AUtilityAttachmentController::Initialize;
    /// Reads the config's gain once.
    void Initialize(CoinAttachmentConfig& config, RedadController* parentRedad) override;
    Task<> ExecuteAction(CancellationToken token) override;

private:
    Weak<ICurrencyManager> _currencyManager;
    Weak<PlayerVariables> _playerVariables;
    int _coinGain = 0;
};

/// Heals its owner by a share of its health.
class HealAttachmentController final : public AUtilityAttachmentController<HealAttachmentConfig> {
    REFLECTED(HealAttachmentController);

public:
    Task<> ExecuteAction(CancellationToken token) override;
};

/// Charges the base's shield.
class ShieldAttachmentController final : public AUtilityAttachmentController<ShieldAttachmentConfig> {
    REFLECTED(ShieldAttachmentController);

public:
    FloatModifiableVariable& ShieldGain() { return _shieldGain; }
    /// The attachment's, then the gain.
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override;
    using AUtilityAttachmentController::Initialize;
    void Initialize(ShieldAttachmentConfig& config, RedadController* parentRedad) override {
        AUtilityAttachmentController::Initialize(config, parentRedad);
        _shieldGain.SetBaseValue(config.ShieldGain);
    }
    Task<> ExecuteAction(CancellationToken token) override;

private:
    FloatModifiableVariable _shieldGain;
};

/// Adds time to the boost's reserve.
class BoostAbilityRefillAttachmentController final
    : public AUtilityAttachmentController<BoostAbilityRefillAttachmentConfig> {
    REFLECTED(BoostAbilityRefillAttachmentController);

public:
    using AUtilityAttachmentController::Initialize;
    /// Finds the level's boost, if the level has one.
    void Initialize(BoostAbilityRefillAttachmentConfig& config, RedadController* parentRedad) override;
    Task<> ExecuteAction(CancellationToken token) override;

private:
    Weak<BoostAbilityController> _boostAbilityController;
};

}  // namespace Entities
