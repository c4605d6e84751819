#pragma once

#include "Engine/Reflection/Type.h"
#include "Entities/Level/Attachments/AttachmentConfig.h"
#include "Entities/Level/Attachments/AttachmentTemplates.h"
#include "Entities/Level/Attachments/AttackInfo.h"
#include "Entities/Modifiers/VariableOwners.h"
#include "Korrin/Core/Debugging/Debug.h"

// A kind of attachment is bound to its config through the typed form of its base (AConfiguredAttachment binds one
// over any other base):
//
//     class HealAttachment final : public AAttachmentController<HealAttachmentConfig> { ... };
//     class BeamWeapon final : public AWeaponController<BeamConfig> { ... };
//     class CoinAttachment final : public AUtilityAttachmentController<CoinConfig> { ... };

namespace Entities {

class LevelManager;
class RedadMaterialController;
class RunInstance;
class UnitAnimator;
struct NewProjectileRequestData;

/// The working part of a tower, or an enemy's weapon. Its holder initializes it, enables and disables it any number of
/// times, and terminates it.
template <>
class AAttachmentController<> : public Component,
                                public virtual ICooldownVariableOwner,
                                public virtual IUnitComponent,
                                public virtual IModifierReceiverFilter,
                                public IDamageSource {
    REFLECTED(AAttachmentController);

public:
    static constexpr const char* COOLDOWN_ANIM_KEY = "Cooldown";
    static constexpr const char* SHOOT_ANIM_KEY = "Shoot";

    /// An enemy's weapon has no parent. The typed form checks the kind of config first and logs one of the wrong kind,
    /// which leaves the attachment uninitialized; this one puts the level, the cooldown, the parent and its filter in
    /// place.
    virtual void Initialize(AttachmentConfig& config, RedadController* parentRedad);
    virtual void Terminate();
    virtual void EnableBehaviour();
    virtual void DisableBehaviour();
    bool BehaviourEnabled() const { return _behaviourEnabled; }

    /// Its config, whatever the kind; null until it has been initialized. The typed form answers with its `Config()`.
    virtual AttachmentConfig* BaseConfig() const = 0;
    /// Null until it has been initialized.
    LevelManager* GetLevelManager() const { return _levelManager.Get(); }
    /// The nearest unit at or above it: the base, for a tower.
    IUnit* OwnerUnit() override { return _ownerUnit.Get(); }
    RedadController* ParentRedad() const override { return _parentRedad.Get(); }
    virtual AWeaponController<>* AsWeapon() { return nullptr; }

    FloatModifiableVariable& Cooldown() override { return _cooldown; }
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override { return {&_cooldown}; }

    /// Makes it ready to act at once.
    virtual void ResetCooldown() = 0;
    virtual void OnParentSlotChanged() {}
    virtual void OnCooldownStarted();
    /// One of its projectiles asks for another; the attachment may have been destroyed since it fired.
    virtual void OnNewProjectileRequested(const NewProjectileRequestData& request) {}

    /// Names an animation for the holder to play.
    Signal<std::string> AnimationRequested;

protected:
    virtual const Type& ConfigType() const = 0;
    /// The config, the parent, the level and the cooldown are in place. Call the base's first.
    virtual void OnInitialized() {}
    void SetBaseConfig(AttachmentConfig& config) { _config = &config; }
    /// The config as it was given, which the typed form hands out.
    AttachmentConfig* StoredConfig() const { return _config.Get(); }
    void OnWake() override;

    /// The owner unit's if that kind of unit has one, else the tower's; may be null.
    UnitAnimator* TryGetParentAnimator() const;
    /// Shows on the tower how far its cooldown has come, 0..1.
    void ShowCooldown(float progress) const;

    /// Null outside a run.
    RunInstance* CurrentRun() const;

    Weak<LevelManager> _levelManager;

private:
    void FindOwnerUnit();

    Weak<RedadMaterialController> _MaterialController;

    Ref<AttachmentConfig> _config;
    Weak<IUnit> _ownerUnit;
    Ref<RedadController> _parentRedad;  ///< Owned, so that shots in flight are still credited after a tier-up.
    FloatModifiableVariable _cooldown{1};
    bool _behaviourEnabled = false;
};

/// Binds an attachment of any base to its kind of config.
template <class TConfig, class Base = AAttachmentController<>>
class AConfiguredAttachment : public Base {
public:
    using Base::Initialize;
    /// Refuses a config of another kind with an error, and goes no further.
    void Initialize(AttachmentConfig& config, RedadController* parentRedad) override {
        if (!ConfigType().IsInstance(&config)) {
            return Debug::LogErrorFormat(this, "Parent config is not of type {}", ConfigType().Name());
        }
        Initialize(static_cast<TConfig&>(config), parentRedad);
    }
    /// The base's steps, then the config. A kind of attachment that overrides it calls this first.
#pragma clang diagnostic push
    // Where a typed form stands on one of the same kind of config, this overrides that one's.
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
#pragma clang diagnostic ignored "-Wsuggest-override"
    virtual void Initialize(TConfig& config, RedadController* parentRedad) {
        // The common steps once, also where one typed form stands on another.
        AAttachmentController<>::Initialize(config, parentRedad);
        SetConfig(config);
        this->OnInitialized();
    }
#pragma clang diagnostic pop

    AttachmentConfig* BaseConfig() const override { return this->StoredConfig(); }
    /// Once it has been initialized.
    TConfig& Config() const { return static_cast<TConfig&>(*Ref<AttachmentConfig>(this->StoredConfig())); }
    void SetConfig(TConfig& config) { this->SetBaseConfig(config); }

protected:
    const Type& ConfigType() const override { return TypeOf<TConfig>(); }
};

/// An attachment bound to its kind of config.
template <class TConfig>
class AAttachmentController : public AConfiguredAttachment<TConfig, AAttachmentController<>> {
    static_assert(std::is_base_of_v<IAttachmentConfig, TConfig>, "An attachment's config is an IAttachmentConfig");
};

}  // namespace Entities
