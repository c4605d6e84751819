/*
 * Carries out what a skill does once it belongs to a run: feeding modifiers, strengthening one
 * kind of tower, placing a new tower or running actions once. Effects that last begin in
 * Initialize and end in Terminate, while effects that must happen a single time sit in OnAdded.
 * SkillManager calls Initialize and then OnAdded for a skill that is newly taken, but only
 * Initialize for one that is restored, so the place of an effect decides whether a resumed run
 * repeats it. The grid is looked up again for each use and may be absent.
 */
#include "Entities/Skills/SkillInstances.h"

#include "Engine/Localization/LocalizedString.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/EventSystem.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Level/Towers/TowersManager.h"
#include "Entities/ModBehaviours/ModBehaviourManager.h"
#include "Entities/Modifiers/ModifierConstraints.h"
#include "Entities/Skills/SkillActions.h"
#include "Entities/Skills/SkillDefinitions.h"
#include "Entities/Skills/SkillScene.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Entities {

REFLECT(PassiveModifierSkillInstance, ASkillInstance) {
    type.JsonName("PassiveSkill");
}

// JSON knows the type as UpgradeTwrSkill and its field as Twr. The C++ names can change freely,
// but JSON that is already written can be read back only while these two stay as they are.
REFLECT(UpgradeRedadSkillInstance, PassiveModifierSkillInstance) {
    type.JsonName("UpgradeTwrSkill");
    FIELD(_Redad).Json("Twr");
}

REFLECT(SpawnNewRedadSkillInstance, ASkillInstance) {
    type.JsonName("NewRedadSkill");
    FIELD(_Redad).Json("Twr");
}

REFLECT(InstantActionSkillInstance, ASkillInstance) {}

namespace {

// Takes the list by value, so that the tower's bundles can be appended behind the skill's own
// without touching the caller's list.
VisualBundles WithTowerVisuals(VisualBundles visuals, const ARedadDefinition<>& redad, int tier) {
    std::ranges::copy(redad.GetVisuals(tier), std::back_inserter(visuals));
    return visuals;
}

// A definition without a "Name" entry leaves TOWER unset.
void SetTowerName(LocalizedString& text, const ARedadDefinition<>& redad) {
    if (const auto name = redad.Visual().TryGetValueByUniqueID<LocalizedString>("Name")) text.Set("TOWER", *name);
}

}  // namespace

PassiveModifierSkillDefinition& PassiveModifierSkillInstance::Passive() const {
    return *Cast<PassiveModifierSkillDefinition>(Definition());
}

SkillVariant PassiveModifierSkillInstance::SkillVariant() const {
    // The enum needs its namespace here, because inside the class the plain name means this
    // method.
    return IsRequiresAd() ? Entities::SkillVariant::UpgradeForAd : Entities::SkillVariant::Upgrade;
}

ModifierList PassiveModifierSkillInstance::GetModifiers(const Weak<IModifierProvider>& provider) const {
    return Passive().GetModifiers(RarityNumber(), provider);
}

ModifierTemplateList PassiveModifierSkillInstance::GetModifierTemplates() const {
    return Passive().GetModifierTemplates();
}

// The behaviour is kept in a field because Terminate must hand the very same instance back to the
// manager. A definition may give none, and then nothing is registered.
void PassiveModifierSkillInstance::Initialize(int instanceID) {
    ASkillInstance::Initialize(instanceID);
    _modBehaviourInstance = Passive().GenerateBehaviourInstance();
    if (_modBehaviourInstance) AGame::Service<ModBehaviourManager>()->Add(_modBehaviourInstance, this);
}

// The field is emptied before the removal, so a second call finds nothing to remove. The manager
// is tested too, since it may already be gone when a skill ends.
void PassiveModifierSkillInstance::Terminate() {
    const Ref<IModBehaviourInstance> behaviour = std::exchange(_modBehaviourInstance, nullptr);
    const Weak<ModBehaviourManager> behaviours = AGame::Service<ModBehaviourManager>();
    if (behaviour && behaviours) behaviours->Remove(behaviour, this);
}

std::vector<Ref<RedadInstance>> UpgradeRedadSkillInstance::TowersOnGrid() const {
    const GridController* grid = SkillScene::TryGetGrid();
    if (!grid) return {};
    std::vector<Ref<RedadInstance>> towers;
    for (const RedadController* tower : grid->CurrentTowers()) {
        // Compares addresses: a tower counts only if it uses the same definition object as the
        // skill.
        if (&tower->Definition() == _Redad.Get()) towers.push_back(&tower->GetRedadInstance());
    }
    return towers;
}

// The highest tier on the grid or the tier granted, whichever is greater, held between 1 and the
// tower's maximum. With a maximum of 5, standing 2 and granted 3 give 3, standing 4 and granted 3
// give 4, and no grid with granted 0 gives 1.
int UpgradeRedadSkillInstance::ResultingTier() const {
    const GridController* grid = SkillScene::TryGetGrid();
    const int standing = grid ? grid->GetHighestRedadTierOnGrid(*_Redad) : 0;
    const int granted = Cast<UpgradeRedadSkillDefinition>(Definition())->IncreasesRedadTierTo();
    return std::min(std::max({standing, granted, 1}), _Redad->MaxTier());
}

VisualBundles UpgradeRedadSkillInstance::GetVisuals() const {
    // The card shows the tower as the skill leaves it. Its roster level counts armory upgrades, not tiers: read as a
    // tier it would show the top tier to nearly every player, whatever the skill does.
    return WithTowerVisuals(ASkillInstance::GetVisuals(), *_Redad, ResultingTier());
}

void UpgradeRedadSkillInstance::PopulateParams(LocalizedString& text) const {
    ASkillInstance::PopulateParams(text);
    text.Set("TIER", ResultingTier());
    SetTowerName(text, *_Redad);
}

Ref<SpecificPlayerRedadModifierConstraint> UpgradeRedadSkillInstance::GetModifierConstraint() const {
    return New<SpecificPlayerRedadModifierConstraint>(_Redad);
}

// Needs Initialize to have run, as the instance id becomes part of the modifier ids. Later calls
// get a copy of the list built first, so the provider of the first call stays in force until the
// next Initialize.
ModifierList UpgradeRedadSkillInstance::GetModifiers(const Weak<IModifierProvider>& provider) const {
    if (_cachedModifiers) return *_cachedModifiers;
    const Ref<SpecificPlayerRedadModifierConstraint> constraint = GetModifierConstraint();
    ModifierList modifiers = PassiveModifierSkillInstance::GetModifiers(provider);
    // For example, a modifier "damage" in instance 7 becomes "damage_7", which keeps it apart from
    // the same modifier of another instance.
    for (const Ref<IModifier<>>& modifier : modifiers)
        modifier->Initialize(fmt::format("{0}_{1}", modifier->ID(), InstanceID()), constraint, provider);
    return *(_cachedModifiers = std::move(modifiers));
}

void UpgradeRedadSkillInstance::Initialize(int instanceID) {
    PassiveModifierSkillInstance::Initialize(instanceID);
    // A skill added again, as the next stage of a challenge does, takes its new id into its modifiers.
    _cachedModifiers.reset();
    // Each tower of the kind rises to the skill's tier on its own; one that stands higher already keeps its tier.
    const int tier = Cast<UpgradeRedadSkillDefinition>(Definition())->IncreasesRedadTierTo();
    // The upgrade count grows on each matching tower, even on one whose tier is not raised. With a
    // granted tier of 3, a tower at 1 rises twice and one at 4 stays; a tower whose maximum is 2
    // stops there.
    for (const Ref<RedadInstance>& tower : TowersOnGrid()) {
        tower->SetNumActiveSkillUpgrades(tower->NumActiveSkillUpgrades() + 1);
        while (tower->Tier() < tier && !tower->IsMaxTier()) tower->IncrementTier();
    }
}

// Only the upgrade count is taken back; the tiers that were raised stay.
void UpgradeRedadSkillInstance::Terminate() {
    for (const Ref<RedadInstance>& tower : TowersOnGrid()) {
        tower->SetNumActiveSkillUpgrades(tower->NumActiveSkillUpgrades() - 1);
    }
    PassiveModifierSkillInstance::Terminate();
}

bool UpgradeRedadSkillInstance::IsCompatible(const ASkillInstance& other) const {
    // The base test must come first, because the result of the cast is dereferenced without a
    // check.
    return ASkillInstance::IsCompatible(other) && Cast<UpgradeRedadSkillInstance>(&other)->_Redad == _Redad;
}

bool UpgradeRedadSkillInstance::IsValid() const {
    // The other methods dereference _Redad unchecked, so an instance read from a record has to
    // pass this before use.
    return ASkillInstance::IsValid() && _Redad && _Redad->IsValid();
}

SkillVariant SpawnNewRedadSkillInstance::SkillVariant() const {
    return IsRequiresAd() ? Entities::SkillVariant::NewForAd : Entities::SkillVariant::New;
}

VisualBundles SpawnNewRedadSkillInstance::GetVisuals() const {
    // Shown at tier 1, whatever tier the towers of this kind on the grid have reached.
    return WithTowerVisuals(ASkillInstance::GetVisuals(), *_Redad, 1);
}

void SpawnNewRedadSkillInstance::PopulateParams(LocalizedString& text) const {
    SetTowerName(text, *_Redad);
}

// Done here and not in Initialize, so that restoring a run does not place the tower a second time.
// If no tower can be spawned, the skill still stays in the run.
void SpawnNewRedadSkillInstance::OnAdded() {
    const LevelSceneHandler* scene = SkillScene::TryGetScene();
    if (!scene || !scene->GetTowersManager()) return Debug::LogError("LevelManager or TowersManager not found!");
    RedadController* tower = scene->GetTowersManager()->TrySpawnRedad(*_Redad);
    if (!tower) return;
    // Being selected for an instant makes a tower show its range and let it fade.
    EventSystem::SetSelectedObject(&tower->Owner());
    EventSystem::SetSelectedObject(nullptr);
}

bool SpawnNewRedadSkillInstance::IsValid() const {
    return ASkillInstance::IsValid() && _Redad && _Redad->IsValid();
}

SkillVariant InstantActionSkillInstance::SkillVariant() const {
    return IsRequiresAd() ? Entities::SkillVariant::ActionForAd : Entities::SkillVariant::Action;
}

// One healing action among several is enough; a definition without actions is no heal.
bool InstantActionSkillInstance::IsHeal() const {
    return std::ranges::any_of(Cast<InstantActionSkillDefinition>(Definition())->Actions(),
                               [](const Ref<ISkillAction>& action) { return Cast<HealSkillAction>(action.Get()); });
}

void InstantActionSkillInstance::OnAdded() {
    Cast<InstantActionSkillDefinition>(Definition())->ExecuteAction();
}

}  // namespace Entities
