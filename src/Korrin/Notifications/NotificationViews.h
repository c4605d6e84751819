#pragma once

#include "Korrin/Conditions/ICondition.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Text;
}

namespace Korrin {

/// Wires up the trees of its global holders. A holder with children left out of the list would not hear them, so
/// while RequireAllHolders is set the content checker refuses a list that lacks one.
class NotificationIconsManager final : public AService<NotificationIconsManager> {
    REFLECTED(NotificationIconsManager);

public:
    bool RequireAllHolders() const { return _RequireAllHolders; }

private:
    void OnWake() override;
    void CheckHolders(ContentCheck& check) const;

    std::vector<Ref<GlobalNotificationHolder>> _GlobalNotificationHolders;
    bool _RequireAllHolders = true;  ///< For authoring tools; the game does not read it.
};

/// A badge. Its content is active while its holder has anything unseen.
class NotificationIconDisplay final : public ParentViewBehaviour {
    REFLECTED(NotificationIconDisplay);

public:
    /// The global holder when one is set, else the dynamic one; null when it has neither.
    INotificationHolder* Notification() const;
    bool HasNotifications() const { return Notification() && Notification()->TotalNotificationsCount() > 0; }

    /// Whether someone is looking at the badge; kept for whoever sets it, the badge itself does not read it.
    bool IsObserved = false;

private:
    void OnWake() override;
    void OnShow() override;
    void OnDestroy() override;
    void Refresh();

    Ref<GlobalNotificationHolder> _GlobalHolder;
    Weak<DynamicNotificationHolder> _DynamicHolder;
    Weak<SceneObject> _Content;
    Weak<Text> _Number;
    bool _valid = false;  ///< It has a content to show and a holder to follow.
};

/// Announces that its component has been enabled or disabled.
class EnabledSignalDispatcher final : public Component {
    REFLECTED(EnabledSignalDispatcher);

public:
    Signal<bool> StateChangedSignal;

private:
    void OnEnable() override { StateChangedSignal.Dispatch(true); }
    void OnDisable() override { StateChangedSignal.Dispatch(false); }
};

/// A component that writes a holder's count.
class ANotificationSetter : public Component {
    REFLECTED(ANotificationSetter);

public:
    /// The global holder when one is set, else the dynamic one.
    INotificationHolder* CurrentHolder() const;

private:
    void CheckHolder(ContentCheck& check) const;

    Ref<GlobalNotificationHolder> _GlobalHolder;
    Weak<DynamicNotificationHolder> _DynamicHolder;
};

/// Keeps a holder on while any of some marker objects is enabled.
class NotificationEnabledSetter final : public ANotificationSetter {
    REFLECTED(NotificationEnabledSetter);

private:
    void OnWake() override;
    void Refresh();

    std::vector<Weak<EnabledSignalDispatcher>> _EnableDispatchers;
};

/// Changes a holder's count when the view is shown or hidden; by default, being shown clears it.
class NotificationModifierViewBehaviour final : public AViewBehaviour {
    REFLECTED(NotificationModifierViewBehaviour);

public:
    enum class ModifierType { Increment, Decrement, Set, Enable, Clear };
    enum class ModifyOnType { OnShow, OnHide };

private:
    void OnShow() override;
    void OnHide() override;
    void Modify(ModifyOnType occasion);

    Ref<GlobalNotificationHolder> _NotificationHolder;
    ModifierType _ModifierType = ModifierType::Clear;
    int _NotificationCount = 1;  ///< For Set.
    ModifyOnType _ModifyOnType = ModifyOnType::OnShow;
    Ref<ICondition> _Condition;
};

}  // namespace Korrin
