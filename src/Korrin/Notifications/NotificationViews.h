#pragma once

#include "Korrin/Conditions/ICondition.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Text;
}

namespace Korrin {

/// Wires up the tree of every global holder in the content.
class NotificationIconsManager final : public AService<NotificationIconsManager> {
    REFLECTED(NotificationIconsManager);

private:
    void OnWake() override;
};

/// A badge. Its content is active while its holder has anything unseen.
class NotificationIconDisplay final : public ParentViewBehaviour {
    REFLECTED(NotificationIconDisplay);

public:
    /// Null when it has no holder.
    INotificationHolder* Notification() const { return _Holder.Get(); }
    bool HasNotifications() const { return _Holder && _Holder->TotalNotificationsCount() > 0; }

private:
    void OnWake() override;
    void OnShow() override { Refresh(); }
    void Refresh();

    Weak<INotificationHolder> _Holder;  ///< A global holder by its key, or a dynamic one by its object.
    Weak<SceneObject> _Content;
    Weak<Text> _Number;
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

protected:
    INotificationHolder* CurrentHolder() const { return _Holder.Get(); }

private:
    Weak<INotificationHolder> _Holder;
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
    void OnShow() override { Modify(ModifyOnType::OnShow); }
    void OnHide() override { Modify(ModifyOnType::OnHide); }
    void Modify(ModifyOnType occasion);

    Ref<GlobalNotificationHolder> _NotificationHolder;
    ModifierType _ModifierType = ModifierType::Clear;
    int _NotificationCount = 1;  ///< For Set.
    ModifyOnType _ModifyOnType = ModifyOnType::OnShow;
    Ref<ICondition> _Condition;
};

}  // namespace Korrin
