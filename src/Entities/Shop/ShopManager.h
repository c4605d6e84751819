#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Conditions/RequirementBases.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Entities {

/// Whether one section of the shop is open, by its name, as remote data may say.
struct ShopSectionHandler {
    REFLECTED_STRUCT(ShopSectionHandler);

    std::string _SectionName;
    bool _IsUnlocked = true;
};

/// When the shop opens, and which of its sections are open.
class ShopConfig final : public Asset {
    REFLECTED(ShopConfig);

public:
    /// Null: the shop is always open.
    const Ref<IRequirement>& UnlockRequirement() const { return _UnlockRequirement; }
    const std::vector<ShopSectionHandler>& ShopSectionsList() const { return _ShopSections; }

private:
    Ref<IRequirement> _UnlockRequirement;
    std::vector<ShopSectionHandler> _ShopSections;
};

/// Whether the shop, and each of its sections, is open to the player.
class ShopManager final : public ALoadableServiceManager<ShopManager> {
    REFLECTED(ShopManager);

public:
    bool Unlocked() const;
    /// A name that no handler bears is open; the first handler with exactly that name decides.
    bool IsSectionUnlocked(std::string_view sectionName) const;

    /// Whenever the unlock requirement may have changed.
    Signal<> UnlockedSignal;

protected:
    /// Remote data may replace the configuration, so it is read after remote data has loaded.
    void PopulateDependencies(TypeSet& dependencies) const override;
    Task<> LoadRoutine(ProgressCallback progress) override;
    void OnDestroy() override;

private:
    void OnUnlockStateChanged() { UnlockedSignal.Dispatch(); }

    Ref<ShopConfig> _Config;
    bool _listening = false;
};

/// Met while the shop is open; never without the shop service.
class ShopUnlockedRequirement final : public ABoolRequirement {
    REFLECTED(ShopUnlockedRequirement);

public:
    bool GetValue() const override;
    void RegisterListeners() override;
    void UnregisterListeners() override;

private:
    void Connect(Weak<ShopManager> shop);
};

}  // namespace Entities
