#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Conditions/RequirementBases.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {
class GlobalNotificationHolder;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

class HeroDefinition;
class HeroSaveData;
class HeroSkinsSaveData;
class HeroSkinsSaveVariable;

/// The heroes the player owns and the one they fight with. It applies nothing itself: the equipment reads the current
/// hero and carries its attributes and modifiers into battle.
class HeroSkinsManager final : public ALoadableServiceManager<HeroSkinsManager> {
    REFLECTED(HeroSkinsManager);

public:
    static std::vector<Ref<HeroDefinition>> AllHeroes();

    HeroSkinsSaveData& SaveData() const { return *_saveData; }
    const Ref<WindowDefinition>& HeroDetailWindow() const { return _HeroDetailWindow; }
    const Ref<HeroDefinition>& DefaultHero() const { return _DefaultHero; }

    const Ref<HeroDefinition>& CurrentHero() const;
    /// Ownership is the caller's to check: the hero screens pass only what the player may pick.
    void SetCurrentHero(const Ref<HeroDefinition>& hero);
    /// Owned and new; nothing for a hero that is owned already.
    void UnlockHeroSkin(HeroDefinition& hero);
    HeroSaveData& GetOrCreateHeroData(const HeroDefinition& hero);
    /// Counts the new heroes on the badge.
    void RefreshNewHeroNotification();

    Signal<> CurrentHeroChangedSignal;
    Signal<> HeroUnlockedSignal;
    Signal<> HeroesChangedSignal;

    /// Takes the save.
    Task<> LoadRoutine(ProgressCallback progress) override;
    /// Gives the player the default hero, and makes it current when none is.
    void OnLoaded() override;

private:
    Ref<WindowDefinition> _HeroDetailWindow;
    Ref<HeroDefinition> _DefaultHero;
    Ref<HeroSkinsSaveVariable> _SaveVariable;
    Ref<GlobalNotificationHolder> _NewHeroNotification;

    Ref<HeroSkinsSaveData> _saveData;
};

/// Met while the player owns a hero.
class HeroOwnedRequirement final : public ABoolRequirement {
    REFLECTED(HeroOwnedRequirement);

public:
    bool GetValue() const override;
    void RegisterListeners() override;
    void UnregisterListeners() override;

private:
    void Connect(Weak<HeroSkinsManager> heroes);

    Ref<HeroDefinition> _HeroDefinition;
};

}  // namespace Entities
