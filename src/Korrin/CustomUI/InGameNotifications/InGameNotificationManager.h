#pragma once

#include <deque>
#include <vector>

#include "Korrin/Core/Services/AService.h"
#include "Korrin/CustomUI/InGameNotifications/InGameNotifications.h"
#include "Korrin/SequenceActions/SequenceActions.h"
#include "Korrin/Tweens/TweenAnimationField.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin::inline Core {
class IEventAggregator;
}  // namespace Korrin::inline Core

namespace Korrin {

class InGameNotificationManager;
class ISequencer;
class TweenSequenceAction;

/// Brings one toast in and takes it away again.
class AInGameNotificationController : public Component {
    REFLECTED(AInGameNotificationController);

public:
    virtual InGameNotificationView& View() const = 0;
    /// Plays the sound of that name as the toast comes in.
    virtual void StartAnimation(ISequencer& sequencer, std::string_view soundName) = 0;

    /// What the animation's action calls when it has completed: it lets go of the action and says so once.
    void OnSequenceComplete(ISequenceAction& action);

    /// Once for each animation.
    Signal<AInGameNotificationController&> OnComplete;

protected:
    void OnDestroy() override;

    Ref<TweenSequenceAction> SequenceAction;
};

/// A toast whose whole stay is one authored animation.
class TweenInGameNotificationController final : public AInGameNotificationController {
    REFLECTED(TweenInGameNotificationController);

public:
    InGameNotificationView& View() const override { return *_View; }
    void StartAnimation(ISequencer& sequencer, std::string_view soundName) override;

private:
    void Hide() { Owner().SetActive(false); }

    Weak<InGameNotificationView> _View;
    TweenAnimationField _Animation;
};

/// Shows toasts.
class IInGameNotificationManager : public virtual IService {
public:
    virtual void ShowNotification(const Ref<IInGameNotification>& notification) = 0;
};

/// Slides the toasts up into the gaps that those which have gone leave, a step at each update of the sequencer, for
/// as long as any toast is up.
class IngameNotificationStacker final : public ARoutineSequenceAction {
public:
    explicit IngameNotificationStacker(InGameNotificationManager& manager) : _manager(&manager) {}

protected:
    Routine RoutineMethod() override;

private:
    Weak<InGameNotificationManager> _manager;
};

/// Stacks a few toasts downwards, and keeps the rest waiting in order.
class InGameNotificationManager : public ParentViewBehaviour, public IInGameNotificationManager {
    REFLECTED(InGameNotificationManager);

public:
    /// Before the first notification.
    void Initialize(ISequencer& sequencer);
    virtual void RegisterListeners(IEventAggregator& events);
    virtual void UnRegisterListeners(IEventAggregator& events);
    /// One of another kind than AInGameNotification is passed over.
    void ShowNotification(const Ref<IInGameNotification>& notification) override;
    void ShowNotification(const Ref<AInGameNotification>& notification);
    template <std::derived_from<AInGameNotification> Kind>
    void ShowNotification(const Ref<Kind>& notification) {
        ShowNotification(Ref<AInGameNotification>(notification));
    }

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    friend class IngameNotificationStacker;

    void OnCustom(const CustomNotificationEvent& event);
    void OnUniversal(const CustomUniversalNotificationEvent& event);
    void OnLocalized(const CustomLocalizedNotificationEvent& event);
    void ShowNext();
    void RunStacker();
    AInGameNotificationController& TakeController();
    void OnNotificationComplete(AInGameNotificationController& controller);
    float SlotBelow(const AInGameNotificationController& controller) const;
    bool Stack();

    bool RegInGlobalManager = false;
    Ref<AInGameNotificationController> NotificationTemplate;
    Weak<SceneObject> ParentTransform;
    int MaxActiveNotifications = 3;
    float Spacing = 10;
    float Speed = 6;           ///< How far a toast rises into a gap in one step.
    std::string DefaultSound;  ///< The name of the sound that every toast plays.

    std::vector<Weak<AInGameNotificationController>> _activeNotifications;  ///< Oldest first.
    std::vector<Weak<AInGameNotificationController>> InactiveNotifications;
    std::deque<Ref<AInGameNotification>> WaitingList;
    Ref<IngameNotificationStacker> _stacker;
    Weak<ISequencer> _sequencer;
};

/// Connects the manager on its object to the global sequencer and the game's events.
class InGameNotificationInitializer final : public Component {
    REFLECTED(InGameNotificationInitializer);

private:
    void OnWake() override;
};

}  // namespace Korrin
