#pragma once

#include "Engine/Math/Color.h"
#include "Entities/Prelude.h"
#include "Entities/Quests/QuestCategory.h"
#include "Entities/Quests/QuestInstance.h"
#include "Korrin/Rewards/Claiming/ClaimResultContext.h"
#include "Korrin/View/Windows/IWindowManager.h"

namespace Engine {
class Sprite;
class SceneObject;
}  // namespace Engine

namespace Korrin {
inline namespace View {
class ViewIdentifier;
}  // namespace View
class WindowDetail;
}  // namespace Korrin

namespace Entities {

class ANavigationDestination;

/// How a quest's progress is announced during play.
enum class ShowNotification { Immediate, WhenViewVisible, None };

/// The game's quest: a title, a picture, the quest points that its claim is worth, and how it is announced.
class ABaseQuestDefinition : public AQuestDefinition {
    REFLECTED(ABaseQuestDefinition);

public:
    const LocalizedString* TitleLocalized() const override { return &_TitleLocalized; }
    const Ref<Sprite>& QuestGraphic() const { return _QuestGraphic; }
    int QuestPointsForCompletion() const override { return _QuestPointsForCompletion; }
    const Ref<Sprite>& QuestNotificationIcon() const { return _QuestNotificationIcon; }
    Color QuestNotificationTitleColor() const { return _QuestNotificationTitleColor; }
    bool ShowPartialProgressNotifications() const { return _ShowPartialProgressNotifications; }
    Entities::ShowNotification GetShowNotification() const { return _ShowNotification; }
    const Ref<ViewIdentifier>& ClaimViewIdentifier() const { return _ClaimViewIdentifier; }
    bool RequireWindowsClosed() const { return _RequireWindowsClosed; }
    /// An empty reward without a generator.
    Ref<IRewardInstance> GenerateReward() override;

private:
    LocalizedString _TitleLocalized;
    Ref<Sprite> _QuestGraphic;
    int _QuestPointsForCompletion = 10;
    Ref<Sprite> _QuestNotificationIcon;
    Color _QuestNotificationTitleColor{1, 1, 1, 1};
    bool _ShowPartialProgressNotifications = true;
    Entities::ShowNotification _ShowNotification = Entities::ShowNotification::Immediate;
    Ref<ViewIdentifier> _ClaimViewIdentifier;
    bool _RequireWindowsClosed = true;
};

/// A quest that can take the player where it is done.
class ANavigatableQuestDefinition : public ABaseQuestDefinition {
    REFLECTED(ANavigatableQuestDefinition);

public:
    bool HasValidNavigation() const;
    /// Goes to every valid destination in turn.
    Task<> Navigate();

private:
    std::vector<Ref<ANavigationDestination>> _navigationDestinations;
};

/// A quest with one reward.
class ASingleRewardQuestDefinition : public ANavigatableQuestDefinition {
    REFLECTED(ASingleRewardQuestDefinition);

public:
    Ref<ARewardGenerator> RewardGenerator() const override { return _RewardGenerator; }

private:
    Ref<ARewardGenerator> _RewardGenerator;
};

/// A definition whose goal is one number.
class IRequiredCountQuest : public virtual Object {
public:
    virtual int RequiredCount() const = 0;
    virtual void SetRequiredCount(int count) = 0;
};

/// What cards, tracks and the quest screen know of the game's quests, beside what every quest tells.
class IBaseQuestInstance : public virtual IQuestInstance {
public:
    virtual Color QuestNotificationTitleColor() const = 0;
    virtual Ref<Sprite> QuestGraphic() const = 0;
    virtual Ref<Sprite> QuestNotificationIcon() const = 0;
    virtual ABaseQuestDefinition* BaseQuestDefinition() const = 0;
    /// The visuals start at the source, which may be null.
    virtual void ClaimQuestRewards(SceneObject* source) = 0;
    virtual void SetQuestComplete() = 0;
    virtual Signal<int>& SignalOverflowProgress() = 0;
    /// Takes progress that the previous quest of its track had no room for.
    virtual bool TryAddOverflowProgress(IBaseQuestInstance* fromQuest, int overflow) = 0;
    virtual AQuestInstance<>& Quest() = 0;
};

/// The claim, the overflow and the pending notification that all the game's quests share.
class ABaseQuestInstanceCommon : public IBaseQuestInstance {
public:
    void SetNotificationPending();
    void ClearNotificationListeners();

protected:
    /// Pays silently, and marks the quest claimed only when the claim succeeded.
    void ClaimSingleReward(SceneObject* source);
    void OnWindowEvent(WindowEventType type, WindowDetail* window);

    Signal<int> _signalOverflowProgress;
};

template <class TSaveData>
class ABaseQuestInstance : public AQuestInstance<TSaveData>, public ABaseQuestInstanceCommon {
    REFLECTED_TEMPLATE(ABaseQuestInstance, AQuestInstance<TSaveData>) {}

    ABaseQuestInstance() = default;
    explicit ABaseQuestInstance(const Ref<AQuestDefinition>& definition)
        : AQuestInstance<TSaveData>(definition, definition ? definition->GenerateReward() : nullptr) {}

    Color QuestNotificationTitleColor() const override {
        return BaseQuestDefinition() ? BaseQuestDefinition()->QuestNotificationTitleColor() : Color{1, 1, 1, 1};
    }
    Ref<Sprite> QuestGraphic() const override {
        return BaseQuestDefinition() ? BaseQuestDefinition()->QuestGraphic() : nullptr;
    }
    Ref<Sprite> QuestNotificationIcon() const override {
        return BaseQuestDefinition() ? BaseQuestDefinition()->QuestNotificationIcon() : nullptr;
    }
    ABaseQuestDefinition* BaseQuestDefinition() const override {
        return Cast<ABaseQuestDefinition>(this->Definition().Get());
    }
    void ClaimQuestRewards(SceneObject* source) override { ClaimSingleReward(source); }
    void ClaimQuestRewards() { ClaimQuestRewards(nullptr); }
    Signal<int>& SignalOverflowProgress() override { return _signalOverflowProgress; }
    bool TryAddOverflowProgress(IBaseQuestInstance*, int) override { return false; }
    AQuestInstance<>& Quest() override { return *this; }

    /// After each change of saved progress: the views refresh and the save is written.
    virtual void OnQuestProgressed() {
        this->InvokeStateUpdated();
        this->SetDirty();
    }
};

/// Quests that never expire: it generates its first quests once, when it has none at all.
class PermanentQuestCategoryDefinition final : public AQuestCategoryDefinition {
    REFLECTED(PermanentQuestCategoryDefinition);

public:
    bool IsAnyQuestClaimable() const { return HasAnyClaimableRewards(); }
    /// The framework's initialisation, then the first quests when the category has none yet.
    void InitializeInternal() override;
};

}  // namespace Entities
