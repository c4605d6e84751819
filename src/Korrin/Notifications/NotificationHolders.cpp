/*
 * Keeps the counts behind the badges and adds them up over a tree of holders. Totals are not
 * stored but summed anew at each read, so a change only has to be announced: a parent answers a
 * child's StateUpdatedSignal by dispatching its own, and the news climbs to whoever displays a
 * holder above. Global children are linked by Initialize, dynamic ones link themselves on wake and
 * leave on destroy.
 */
#include "Korrin/Notifications/NotificationHolders.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"

namespace Korrin {

REFLECT(GlobalNotificationHolder, EnhancedDataAsset) {
    type.Check(&GlobalNotificationHolder::CheckForCycle);
    FIELD(_GlobalChildHolders);
}

REFLECT(DynamicNotificationHolder, Component) {
    FIELD(_GlobalParentHolder);
}

namespace {

float RealtimeSinceStartup() {
    return static_cast<float>(Time::RealtimeSinceStartup());
}

}  // namespace

int GlobalNotificationHolder::TotalNotificationsCount() const {
    return Total(_ownCount, &INotificationHolder::TotalNotificationsCount, &INotificationHolder::OwnNotificationsCount);
}

int GlobalNotificationHolder::TotalUnseenCount() const {
    return Total(_ownUnseenCount, &INotificationHolder::TotalUnseenCount, &INotificationHolder::OwnUnseenCount);
}

// A global child gives its whole tree, a dynamic child its own count.
int GlobalNotificationHolder::Total(int own, Count globalChild, Count dynamicChild) const {
    // An own count of 1, a global child whose tree holds 3 and a dynamic child with 2 make 6.
    // Empty slots and destroyed children add 0.
    for (const Ref<GlobalNotificationHolder>& child : _GlobalChildHolders) own += child ? (*child.*globalChild)() : 0;
    for (const Weak<INotificationHolder>& child : _dynamicChildHolders) own += child ? (*child.*dynamicChild)() : 0;
    return own;
}

// A rise is shown before its time is taken: the unseen count and its dispatch come first.
void GlobalNotificationHolder::SetOwnNotificationsCount(int count) {
    const int previous = std::exchange(_ownCount, count);
    // Must precede the dispatch below, since listeners read the unseen count while it runs. Going
    // from 5 to 3 leaves unseen at 5; going on to 0 clears it.
    if (count == 0) _ownUnseenCount = 0;
    if (previous >= count) return StateUpdatedSignal.Dispatch();
    SetOwnUnseenCount(count);
    _ownEnabledTimestamp = RealtimeSinceStartup();
}

void GlobalNotificationHolder::SetOwnUnseenCount(int count) {
    // Lowering the count works even while IsObserved is set; only a rise is refused then.
    if (count == _ownUnseenCount || (count > _ownUnseenCount && IsObserved)) return;
    _ownUnseenCount = count;
    StateUpdatedSignal.Dispatch();
}

// Links one level only: with A over B over C, a change of C reaches A only if B was initialized
// too.
void GlobalNotificationHolder::Initialize() {
    for (const Ref<GlobalNotificationHolder>& child : _GlobalChildHolders) {
        if (child) child->StateUpdatedSignal.AddListener(this, &GlobalNotificationHolder::OnChildUpdated);
    }
}

void GlobalNotificationHolder::AddDynamicHolder(INotificationHolder& holder) {
    _dynamicChildHolders.push_back(&holder);
    holder.StateUpdatedSignal.AddListener(this, &GlobalNotificationHolder::OnChildUpdated);
}

void GlobalNotificationHolder::RemoveDynamicHolder(INotificationHolder& holder) {
    if (const auto found = std::ranges::find(_dynamicChildHolders, &holder); found != _dynamicChildHolders.end())
        _dynamicChildHolders.erase(found);
    holder.StateUpdatedSignal.RemoveListener(this, &GlobalNotificationHolder::OnChildUpdated);
}

void GlobalNotificationHolder::PlayModeEnded() {
    _ownCount = _ownUnseenCount = 0;
}

// The depth shrinks with each level, so the search ends even when it enters a loop that does not
// contain the holder. Starting at 8, it finds loops of up to eight steps.
bool GlobalNotificationHolder::Reaches(const GlobalNotificationHolder& holder, int depth) const {
    const auto leadsThere = [&](const auto& child) {
        return child && (child == &holder || child->Reaches(holder, depth - 1));
    };
    return depth > 0 && std::ranges::any_of(_GlobalChildHolders, leadsThere);
}

// Total follows global children without a depth limit, so a loop among them would recurse without
// end.
void GlobalNotificationHolder::CheckForCycle(ContentCheck& check) const {
    constexpr int DEEPEST_TREE = 8;
    if (Reaches(*this, DEEPEST_TREE)) check.Report("the holder is among its own children");
}

void DynamicNotificationHolder::SetOwnNotificationsCount(int count) {
    // Taken before the dispatch, so listeners already read the new time. An equal or lower count
    // keeps the old one.
    if (count > _ownCount) _ownEnabledTimestamp = RealtimeSinceStartup();
    _ownCount = count;
    StateUpdatedSignal.Dispatch();
}

void DynamicNotificationHolder::OnWake() {
    Component::OnWake();
    if (_GlobalParentHolder) _GlobalParentHolder->AddDynamicHolder(*this);
}

void DynamicNotificationHolder::OnDestroy() {
    Component::OnDestroy();
    if (_GlobalParentHolder) _GlobalParentHolder->RemoveDynamicHolder(*this);
}

}  // namespace Korrin
