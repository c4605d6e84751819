/*
 * Fills the tower panels from a RedadInstance: the info button, the tier and the stats. For the
 * stats, the attachment's config decides which rows apply, and the grid is searched for the tower
 * standing for the same record. Where one stands, its current shield gain, weapon damage and
 * cooldown replace the config's figures. The free functions choose label keys and format values,
 * and the display methods write them into whichever labels and toggles are assigned.
 */
#include "Entities/Level/Views/RedadDisplays.h"

#include "Engine/Format/Format.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Entities/Level/Attachments/AWeaponController.h"
#include "Entities/Level/Attachments/LaserWeaponConfigs.h"
#include "Entities/Level/Attachments/RangedWeaponConfig.h"
#include "Entities/Level/Attachments/UtilityAttachments.h"
#include "Entities/Level/Attachments/UtilityConfigs.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/TargetResolvers/DistributeEnemyResolver.h"
#include "Entities/Level/TargetResolvers/TargetResolvers.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Level/Windows/RedadInfoWindowController.h"
#include "Entities/Skills/SkillScene.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(OpenRedadInfoWindow, AChildAtomicDisplay<>) {
    FIELD(_RedadInfoWindow).Required();
    FIELD(_Button).Required();
}

REFLECT(RedadVisualsDisplay, AChildAtomicDisplay<>) {
    FIELD(_Visuals);
}

REFLECT(RedadTierDisplay, AChildAtomicDisplay<>) {
    FIELD(_TierText);
    FIELD(_Prefix);
    FIELD(_IsMaxLevelToggle);
}

REFLECT(RedadStatsDisplay, AChildAtomicDisplay<>) {
    FIELD(_RedadRangeDisplayToggle);
    FIELD(_RedadRangeText);
    FIELD(_ItemPowerDisplay).Required();
    FIELD(_TargetingText);
    FIELD(_RedadActionDisplayToggle);
    FIELD(_RedadActionValueText);
    FIELD(_RedadActionLabelText);
    FIELD(_RedadCooldownDisplayToggle);
    FIELD(_RedadCooldownText);
}

namespace {

// Upper bounds, themselves excluded: a relative range of 0.35 is already Medium and one of 0.65 is
// Far.
constexpr float CLOSE_RANGE = 0.35f;
constexpr float MEDIUM_RANGE = 0.65f;

/// What an attachment does each time it acts.
struct ActionFigure {
    // A view of a string literal in each return of ActionOf, so it needs no owner. Say puts the
    // TowerInfo/ prefix in front.
    std::string_view LabelKey;
    // Left empty when there is no figure, which makes ShowAction hide the row.
    std::string Value;
};

// Several toggles are optional, and a panel without one simply skips it.
void Switch(const Weak<AToggleableBehaviour>& toggle, bool state) {
    if (toggle) toggle->SetState(state);
}

/// No key clears the label.
void Say(const Weak<Text>& label, std::string_view key) {
    if (!label) return;
    key.empty() ? label->SetText("") : label->SetString(LocalizedString(fmt::format("TowerInfo/{}", key)));
}

/// Multiplied attributes have long tails of decimals.
std::string Figure(float value, std::string_view unit = "") {
    // Keeps at most two decimals and drops trailing zeros: 1.50 with the unit s reads 1.5s, and
    // 0.333 reads 0.33.
    return Format("{0:0.##}", value).append(unit);
}

/// The tower on the wall that the run's record stands for, whose stats carry the run's skills; null outside a run and
/// for a tower in the depot.
AAttachmentController<>* StandingAttachment(const RedadInstance& instance) {
    const GridController* grid = SkillScene::TryGetGrid();
    if (!grid) return nullptr;
    for (const RedadController* tower : grid->CurrentTowers()) {
        // Compares addresses, so two towers of the same kind and tier are not mixed up. The result
        // is also null when the matching tower has no attachment.
        if (&tower->GetRedadInstance() == &instance) return tower->Attachment();
    }
    return nullptr;
}

/// The standing tower's stat where it has one, else the config's.
ActionFigure ActionOf(const AttachmentConfig* config, AAttachmentController<>* standing) {
    // Coins, healing and refill time come from the config even for a standing tower; only the
    // shield gain and the damage have a current stat to read here.
    if (const auto* coin = Cast<CoinAttachmentConfig>(config)) return {"CoinsGained", std::to_string(coin->CoinGain)};
    if (const auto* shield = Cast<ShieldAttachmentConfig>(config)) {
        auto* charging = Cast<ShieldAttachmentController>(standing);
        return {"ShieldAmount", Figure(charging ? charging->ShieldGain().CurrentValue() : shield->ShieldGain)};
    }
    if (const auto* heal = Cast<HealAttachmentConfig>(config)) return {"HealAmount", Figure(heal->HealPercentage, "%")};
    if (const auto* refill = Cast<BoostAbilityRefillAttachmentConfig>(config)) {
        return {"BoostRefill", Figure(refill->TimeRefill, "s")};
    }
    if (const auto* weapon = dynamic_cast<const IWeaponConfig*>(config)) {
        AWeaponController<>* shooting = standing ? standing->AsWeapon() : nullptr;
        return {"Damage", Figure(shooting ? shooting->BaseDamage().CurrentValue() : weapon->GetDamage())};
    }
    // The empty value hides the whole row, so this label stays out of sight with it.
    return {"Value", ""};
}

// A resolver not named here gives an empty key, which clears the targeting line.
std::string_view TargetingKey(const ITargetResolver* resolver) {
    if (Cast<ClosestEnemyResolver>(resolver)) return "TargetsClosest";
    if (Cast<ClosestPriorityEnemyResolver>(resolver)) return "TargetsPriority";
    if (Cast<StrongestEnemyResolver>(resolver)) return "TargetsStrongest";
    if (Cast<WeakestEnemyResolver>(resolver)) return "TargetsWeakest";
    if (Cast<RandomEnemyResolver>(resolver) || Cast<RandomEnemyWithEffectResolver>(resolver)) return "TargetsRandom";
    if (Cast<DistributeEnemyResolver>(resolver)) return "TargetsUnique";
    return Cast<PlayerTargetResolver>(resolver) ? "TargetsPlayer" : "";
}

// A config with its own target resolver is described by that resolver, before its type is looked
// at. Otherwise a directional laser is described by how it moves, and an attachment that is
// neither counts as serving the player.
std::string_view TargetingKey(const AttachmentConfig* config) {
    using LaserType = DirectionalLaserWeaponConfig::Type;
    if (const auto* targeting = dynamic_cast<const ITargetingRedadConfig*>(config)) {
        return TargetingKey(targeting->GetTargetResolver().Get());
    }
    const auto* beam = Cast<DirectionalLaserWeaponConfig>(config);
    if (!beam) return "TargetsPlayer";
    if (beam->LaserType() == LaserType::Static) return "ShootsStraight";
    // Other laser types get no line.
    return beam->LaserType() == LaserType::Sweeping ? "Sweeps" : "";
}

}  // namespace

void OpenRedadInfoWindow::DisplayTargetType(RedadInstance& instance) {
    // Open reads this at the click, so the button follows the instance shown last.
    _instance = &instance;
    // Shown again and again, it listens once.
    _Button->ClickedSignal.RemoveListener(this, &OpenRedadInfoWindow::Open);
    _Button->ClickedSignal.AddListener(this, &OpenRedadInfoWindow::Open);
}

void OpenRedadInfoWindow::Open() {
    if (AGame::TryGetService<WindowManager>()) _RedadInfoWindow->OpenWindow(New<RedadInfoWindowContext>(_instance));
}

void RedadTierDisplay::DisplayTargetType(RedadInstance& instance) {
    // Nothing is put between the two: the prefix Lv and tier 3 read Lv3, so a space has to be part
    // of the prefix.
    if (_TierText) _TierText->SetText(_Prefix + std::to_string(instance.Tier()));
    Switch(_IsMaxLevelToggle, instance.IsMaxTier());
}

void RedadStatsDisplay::DisplayTargetType(RedadInstance& instance) {
    // Item power needs no attachment, so it is written before the early return.
    _ItemPowerDisplay->SetText(std::to_string(instance.Definition()->GetItemPower(instance.Tier())));
    const AttachmentConfig* config = instance.TryGetAttachmentConfig();
    // The panel may have shown another tower before. Action and range therefore start hidden, and
    // ShowAction and ShowRange switch on what applies to this one.
    Switch(_RedadActionDisplayToggle, false);
    Switch(_RedadRangeDisplayToggle, false);
    Switch(_RedadCooldownDisplayToggle, config != nullptr);
    if (!config) return;

    // Looked up once and used for both the action and the cooldown, so the two figures describe
    // the same tower. Null is normal here and means the config's figures are shown.
    AAttachmentController<>* standing = StandingAttachment(instance);
    ShowAction(*config, standing);
    ShowRange(*config);
    // A config cooldown of 2 that the run's skills have brought down to 1.6 reads 1.6s on the
    // standing tower, and 2s without one.
    if (_RedadCooldownText)
        _RedadCooldownText->SetText(Figure(standing ? standing->Cooldown().CurrentValue() : config->Cooldown, "s"));
    Say(_TargetingText, TargetingKey(config));
}

void RedadStatsDisplay::ShowAction(const AttachmentConfig& config, AAttachmentController<>* standing) {
    const ActionFigure action = ActionOf(&config, standing);
    Switch(_RedadActionDisplayToggle, !action.Value.empty());
    Say(_RedadActionLabelText, action.LabelKey);
    if (_RedadActionValueText) _RedadActionValueText->SetText(action.Value);
}

void RedadStatsDisplay::ShowRange(const AttachmentConfig& config) {
    const auto* weapon = dynamic_cast<const IWeaponWithRangeConfig*>(&config);
    // Relies on DisplayTargetType having hidden the range row already, so an attachment without a
    // range just leaves it hidden.
    if (!weapon) return;
    const float range = weapon->WeaponRelativeRange();
    Switch(_RedadRangeDisplayToggle, true);
    // The player gets a word instead of a number: 0.2 reads as Close, 0.5 as Medium and 0.8 as
    // Far.
    Say(_RedadRangeText, range < CLOSE_RANGE ? "Close" : range < MEDIUM_RANGE ? "Medium" : "Far");
}

}  // namespace Entities
