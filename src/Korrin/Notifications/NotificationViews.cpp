/*
 * Connects the holders to scenes and views. NotificationIconsManager links the listed holders to
 * their children on wake; setters and modifiers then write own counts, and the holder's
 * StateUpdatedSignal makes NotificationIconDisplay redraw its badge. Where a component offers both
 * a global and a dynamic holder, the global one wins. Configuration mistakes are reported by
 * content checks, while the running code passes over missing references.
 */
#include "Korrin/Notifications/NotificationViews.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Reflection/Codec.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"

namespace Korrin {

REFLECT(NotificationIconsManager, ABaseService<>) {
    FIELD(_GlobalNotificationHolders);
    FIELD(_RequireAllHolders);
    type.Check(&NotificationIconsManager::CheckHolders);
}

REFLECT(NotificationIconDisplay, ParentViewBehaviour) {
    FIELD(_GlobalHolder);
    FIELD(_DynamicHolder);
    FIELD(_Content);
    FIELD(_Number);
}

REFLECT(EnabledSignalDispatcher, Component) {}

REFLECT(ANotificationSetter, Component) {
    FIELD(_GlobalHolder);
    FIELD(_DynamicHolder);
    type.Check(&ANotificationSetter::CheckHolder);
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
    for (const Ref<GlobalNotificationHolder>& holder : _GlobalNotificationHolders) {
        if (holder) holder->Initialize();
    }
}

// Holders without global children may be left out of the list, because Initialize has nothing to
// link for them. One with children that is missing would not pass their changes on.
void NotificationIconsManager::CheckHolders(ContentCheck& check) const {
    if (!_RequireAllHolders) return;
    for (const Ref<GlobalNotificationHolder>& holder : Assets::LoadAll<GlobalNotificationHolder>()) {
        if (holder->HasGlobalChildren() &&
            std::ranges::find(_GlobalNotificationHolders, holder) == _GlobalNotificationHolders.end())
            check.Report(fmt::format("GlobalNotificationHolders lacks {}", holder->Key()));
    }
}

namespace {

// May return null, when neither is set or the dynamic holder is gone, so callers test the result.
INotificationHolder* GlobalElseDynamic(const Ref<GlobalNotificationHolder>& global,
                                       const Weak<DynamicNotificationHolder>& dynamic) {
    if (global) return global.Get();
    return dynamic.Get();
}

}  // namespace

INotificationHolder* NotificationIconDisplay::Notification() const {
    return GlobalElseDynamic(_GlobalHolder, _DynamicHolder);
}

// Without a content there is nothing to show, and without a holder nothing to follow.
void NotificationIconDisplay::OnWake() {
    ParentViewBehaviour::OnWake();
    if (!_Content) return;
    INotificationHolder* holder = Notification();
    if (!holder) return _Content->SetActive(false);
    // Has to be set before Refresh, which returns at once while it is false.
    _valid = true;
    Refresh();
    holder->StateUpdatedSignal.AddListener(this, &NotificationIconDisplay::Refresh);
}

void NotificationIconDisplay::OnShow() {
    ParentViewBehaviour::OnShow();
    // Picks up changes that came without a signal, such as SetOwnUnseenCount on a dynamic holder.
    Refresh();
}

void NotificationIconDisplay::OnDestroy() {
    ParentViewBehaviour::OnDestroy();
    // The holder is looked up again because a dynamic one may have been destroyed first; then
    // there is nothing left to unhook.
    if (INotificationHolder* holder = Notification())
        holder->StateUpdatedSignal.RemoveListener(this, &NotificationIconDisplay::Refresh);
}

// The badge follows the unseen total, not the full count: with 5 waiting and 0 unseen it is
// hidden. The number includes the unseen counts of the holders below.
void NotificationIconDisplay::Refresh() {
    const INotificationHolder* holder = Notification();
    if (!_valid || !_Content || !holder) return;
    const int unseen = holder->TotalUnseenCount();
    _Content->SetActive(unseen > 0);
    if (_Number) _Number->SetText(fmt::format("{0}", unseen));
}

INotificationHolder* ANotificationSetter::CurrentHolder() const {
    return GlobalElseDynamic(_GlobalHolder, _DynamicHolder);
}

void ANotificationSetter::CheckHolder(ContentCheck& check) const {
    if (!_GlobalHolder && !_DynamicHolder) check.Report("It sets no holder: give it a GlobalHolder or a DynamicHolder");
}

// A signal from one marker leads to a fresh look at all of them, so the markers need not signal in
// any particular order.
void NotificationEnabledSetter::OnWake() {
    ANotificationSetter::OnWake();
    for (const Weak<EnabledSignalDispatcher>& dispatcher : _EnableDispatchers) {
        if (dispatcher) dispatcher->StateChangedSignal.AddListener(this, &NotificationEnabledSetter::Refresh);
    }
}

// A marker counts while it runs: one whose object is switched off has said false and shows nothing, though its
// component stays enabled.
void NotificationEnabledSetter::Refresh() {
    const auto isOn = [](const auto& dispatcher) { return dispatcher && dispatcher->IsActiveAndEnabled(); };
    // One running marker is enough. With two markers, switching one off keeps the count at 1, and
    // switching off both writes 0, as does an empty list. The write replaces whatever own count
    // the holder had.
    if (CurrentHolder()) CurrentHolder()->SetOwnNotificationEnabled(std::ranges::any_of(_EnableDispatchers, isOn));
}

void NotificationModifierViewBehaviour::OnShow() {
    AViewBehaviour::OnShow();
    Modify(ModifyOnType::OnShow);
}

void NotificationModifierViewBehaviour::OnHide() {
    AViewBehaviour::OnHide();
    Modify(ModifyOnType::OnHide);
}

// Acts only on the configured occasion and when the condition holds. From an own count of 4,
// Increment gives 5, Decrement 3, Set the configured number and Clear 0.
void NotificationModifierViewBehaviour::Modify(ModifyOnType occasion) {
    if (occasion != _ModifyOnType || !_NotificationHolder || !ConditionExtensions::TryEvaluate(_Condition)) return;
    GlobalNotificationHolder& holder = *_NotificationHolder;
    // The own count, not the total: writing back a total would add the children's counts to the
    // holder a second time.
    const int count = holder.OwnNotificationsCount();
    switch (_ModifierType) {
        case ModifierType::Increment: return holder.SetOwnNotificationsCount(count + 1);
        // At 0 nothing is written, so the count cannot turn negative here and no signal goes out.
        case ModifierType::Decrement: return count > 0 ? holder.SetOwnNotificationsCount(count - 1) : void();
        case ModifierType::Set: return holder.SetOwnNotificationsCount(_NotificationCount);
        // Writes exactly 1, so a holder at 4 drops to 1. For a global holder that is a fall, which
        // leaves its unseen count alone.
        case ModifierType::Enable: return holder.SetOwnNotificationEnabled(true);
        case ModifierType::Clear: return holder.SetOwnNotificationEnabled(false);
    }
}

}  // namespace Korrin
