#include "Korrin/Notifications/NotificationViews.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"

namespace Korrin {

REFLECT(NotificationIconsManager, ABaseService) {}

REFLECT(NotificationIconDisplay, ParentViewBehaviour) {
    FIELD(_Holder);
    FIELD(_Content);
    FIELD(_Number);
}

REFLECT(EnabledSignalDispatcher, Component) {}

REFLECT(ANotificationSetter, Component) {
    FIELD(_Holder).Required();
}

REFLECT(NotificationEnabledSetter, ANotificationSetter) {
    FIELD(_EnableDispatchers);
}

REFLECT(NotificationModifierViewBehaviour, AViewBehaviour) {
    FIELD(_NotificationHolder).Required();
    FIELD(_ModifierType);
    FIELD(_NotificationCount);
    FIELD(_ModifyOnType);
    FIELD(_Condition);
}

void NotificationIconsManager::OnWake() {
    AService::OnWake();
    for (const auto& holder : Assets::LoadAll<GlobalNotificationHolder>()) holder->Initialize();
}

void NotificationIconDisplay::OnWake() {
    ParentViewBehaviour::OnWake();
    if (_Holder) _Holder->StateUpdatedSignal.AddListener(this, &NotificationIconDisplay::Refresh);
    Refresh();
}

void NotificationIconDisplay::Refresh() {
    if (!_Content) return;
    const int unseen = _Holder ? _Holder->TotalUnseenCount() : 0;
    _Content->SetActive(unseen > 0);
    if (_Number) _Number->SetText(std::to_string(unseen));
}

void NotificationEnabledSetter::OnWake() {
    for (const Weak<EnabledSignalDispatcher>& dispatcher : _EnableDispatchers) {
        if (dispatcher) dispatcher->StateChangedSignal.AddListener(this, &NotificationEnabledSetter::Refresh);
    }
}

void NotificationEnabledSetter::Refresh() {
    const auto isOn = [](const auto& dispatcher) { return dispatcher && dispatcher->IsActiveAndEnabled(); };
    if (CurrentHolder()) CurrentHolder()->SetOwnNotificationEnabled(std::ranges::any_of(_EnableDispatchers, isOn));
}

void NotificationModifierViewBehaviour::Modify(ModifyOnType occasion) {
    if (occasion != _ModifyOnType || !_NotificationHolder || !ConditionExtensions::TryEvaluate(_Condition)) return;
    GlobalNotificationHolder& holder = *_NotificationHolder;
    const int count = holder.OwnNotificationsCount();
    switch (_ModifierType) {
        case ModifierType::Increment: return holder.SetOwnNotificationsCount(count + 1);
        case ModifierType::Decrement: return count > 0 ? holder.SetOwnNotificationsCount(count - 1) : void();
        case ModifierType::Set: return holder.SetOwnNotificationsCount(_NotificationCount);
        case ModifierType::Enable: return holder.SetOwnNotificationEnabled(true);
        case ModifierType::Clear: return holder.SetOwnNotificationEnabled(false);
    }
}

}  // namespace Korrin
