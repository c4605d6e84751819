#pragma once

#include "Entities/Level/Attachments/RangedWeaponController.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/Projectiles/AProjectile.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Level/Towers/TowersManager.h"
#include "Entities/Level/Units/FieldTest.h"
#include "Entities/Loadout/RedadSaveData.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Modifiers/ModifierManager.h"

namespace Entities {

/// The real level, with towers of a test's own making beside the idle hero.
class TowerTest : public FieldTest {
public:
    static GridController& Wall() { return *Scene().GetGridController(); }

    /// A Lantern that never varies its damage and turns at once. The texts are entries of YAML mappings.
    Ref<ARedadDefinition<>> Define(const std::string& attributes, const std::string& config = "",
                                   const std::string& fields = "",
                                   const std::string& projectile = "Towers/Looks/Lantern/Shot") {
        const std::string key = fmt::format("Test/Tower{}", ++_towerCount);
        Assets::AddText(key, fmt::format(R"(!RangedWeaponRedadDefinition {{
            use: Towers/_Tower, DamageType: DamageTypes/Light, AttributeSet: {{{}}},
            Config: {{TargetResolver: !ClosestEnemyResolver {{}}, Projectile: {},
                      DamageVariabilityPct: 0, RotationDurationPer180Degrees: 0, {}}}, {}}})",
                                         attributes, projectile, config, fields));
        const auto definition = Assets::Load<ARedadDefinition<>>(key);
        definition->Initialize(*New<RedadSaveData>());
        return definition;
    }

    /// On the next free cell, idle.
    static Weak<RangedWeaponController> Build(ARedadDefinition<>& definition) {
        return Cast<RangedWeaponController>(Scene().GetTowersManager()->TrySpawnRedad(definition)->Attachment());
    }

    /// The same, at work.
    Weak<RangedWeaponController> Arm(const std::string& attributes, const std::string& config = "") {
        const Weak<RangedWeaponController> weapon = Build(*Define(attributes, config));
        weapon->EnableBehaviour();
        return weapon;
    }

    /// Frees the second cell.
    static void TakeDownSecond() {
        Wall().CurrentTowers().at(1)->Owner().Destroy();
        Wall().SetCellOccupied(*Wall().CellControllers()[1], nullptr);
    }

    /// What a dummy of the usual health has lost.
    static float Lost(const Weak<EnemyController>& dummy) { return 1000 - dummy->CurrentHealth(); }

    /// It stands still and pays nothing.
    Weak<EnemyController> Dummy(Vector3 position, int health = 1000) {
        const Weak<EnemyController> enemy =
            Spawn(*Load<EnemyDefinition>(fmt::format(
                      "!EnemyDefinition {{use: Enemies/_Enemy, with: {{Xp: 0}}, Health: {}, Behaviours: []}}", health)),
                  position);
        Wait(0.05);
        return enemy;
    }

    /// A modifier of the player's, in force until its provider is removed.
    Ref<IModifierProvider> Provide(const std::string& modifierYaml) {
        const auto provider = New<SimpleModifierProvider>();
        provider->Modifiers = {Load<IModifier<>>(modifierYaml)->GetCopy("test", nullptr, provider)};
        AGame::Service<ModifierManager>()->AddProvider(provider);
        return provider;
    }

    /// In the air or fading.
    static std::vector<AProjectile*> Shots() {
        return Scene().ProjectileRoot()->GetComponentsInChildren<AProjectile>();
    }

    void WaitForShot() {
        ASSERT_TRUE(Play().RunUntil([] { return !Shots().empty(); }));
    }

private:
    int _towerCount = 0;
};

}  // namespace Entities
