#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"
#include "Korrin/Saving/DataContainers/APersistentVariableSaveObjectDirty.h"

namespace Entities {

class AvatarDefinition;

/// The saved profile. Every change is written at the end of its frame, along with the wallet: a level must not outlast
/// the experience that it cost, nor a reward its mark.
class LocalProfileSO final : public APersistentVariableSaveObjectDirty {
    REFLECTED(LocalProfileSO);

public:
    const Ref<AvatarDefinition>& Avatar() const { return _avatar; }
    /// Marks the profile dirty even when the avatar is the one already chosen, as the name does.
    void SetAvatar(const Ref<AvatarDefinition>& avatar) { Overwrite(_avatar, avatar); }
    int ProfileLevel() const { return _profileLevel; }
    /// The levels are written with the frame, as the experience that buys them and the rewards that a claim pays are:
    /// kept back until a pause, a killed game would lose a level it had paid for, or pay its reward again.
    void SetProfileLevel(int level) { Store(_profileLevel, level); }
    int MaxClaimedLvlUpReward() const { return _maxClaimedLvlUpReward; }
    void SetMaxClaimedLvlUpReward(int level) { Store(_maxClaimedLvlUpReward, level); }
    /// What the profile is saved with until the player names themself.
    static constexpr std::string_view DEFAULT_NAME = "Player";

    const std::string& Name() const { return _name; }
    void SetName(const std::string& name) { Overwrite(_name, name); }
    /// A save that holds the default, as every one from before names were shown in the player's language, has none.
    bool HasChosenName() const { return !_name.empty() && _name != DEFAULT_NAME; }

    /// In the order of their unlocking.
    const std::vector<Ref<AvatarDefinition>>& UnlockedAvatars() const { return _unlockedAvatars; }
    bool IsAvatarUnlocked(const Ref<AvatarDefinition>& avatar) const;
    /// False when that changes nothing.
    bool UnlockAvatar(const Ref<AvatarDefinition>& avatar);

    void WriteDefaults() override { SetName(std::string(DEFAULT_NAME)); }
    /// Lifts a level below the first to the first (a claimed level of 0 is a save from before the first claim).
    void RepairLevels();

private:
    /// Only a change is written.
    template <class T>
    void Store(T& member, const T& value) {
        if (std::exchange(member, value) != value) SetDirty(DirtyFlag::OnEndOfFrame);
    }
    template <class T>
    void Overwrite(T& member, const T& value) {
        member = value;
        SetDirty(DirtyFlag::OnEndOfFrame);
    }

    Ref<AvatarDefinition> _avatar;
    int _profileLevel = 1;
    int _maxClaimedLvlUpReward = 1;
    std::string _name;
    std::vector<Ref<AvatarDefinition>> _unlockedAvatars;
};

/// Where the profile is saved.
class LocalProfileVariable final : public APersistentVariableDirty<LocalProfileSO> {
    REFLECTED(LocalProfileVariable);
};

}  // namespace Entities
