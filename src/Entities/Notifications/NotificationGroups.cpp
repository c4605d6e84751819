/*
 * Keeps each notification group's on/off state in the save data, mirrors it onto the group's
 * presets, and invites the player to enable a group that is off. Loading applies the saved states
 * and subscribes to offer purchases. A purchase counts as an interaction with each group that
 * registered the offer, and enough interactions open the invitation window. Its answer comes back
 * through a callback, which may switch the group on and raises an event that the analytics module
 * logs.
 */
#include "Entities/Notifications/NotificationGroups.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Notifications/LocalNotificationPresets.h"
#include "Korrin/Notifications/NotificationsSO.h"
#include "Korrin/UniversalOffers/OfferManager.h"
#include "Korrin/View/Windows/WindowDetail.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(NotificationGroupDefinition, SavedDefinition) {
    FIELD(_DefaultState);
    FIELD(_Name);
    FIELD(_Description);
    FIELD(_FirstDisplayDelay).Min(0);
    FIELD(_PostRejectionCumulativeDelay).Min(0);
    FIELD(_NotificationPresets);
    FIELD(_RegisteredInteractionsOnOffers);
}

REFLECT(NotificationGroupTranslator, ADefinitionsTranslator) {}

REFLECT(NotificationGroupsManager, ALoadableServiceManager<>) {
    FIELD(_NotificationsDataVariable).Required();
    FIELD(_EnableNotificationsWindowDefinition).Required();
    FIELD(_PriorityDisplayWindows);
}

REFLECT(NotificationGroupAnalyticsModule, AAnalyticsModule) {}

namespace {

void SetPresetsActive(const NotificationGroupDefinition& group, bool active) {
    for (const Ref<ALocalNotificationPreset>& preset : group.NotificationPresets()) {
        if (preset) preset->SetActive(active);
    }
}

// Empty without the translator, so the loops over it simply do nothing.
std::vector<Ref<NotificationGroupDefinition>> AllGroups() {
    const Weak<NotificationGroupTranslator> translator = NotificationGroupTranslator::Instance();
    return translator ? translator->Definitions() : std::vector<Ref<NotificationGroupDefinition>>{};
}

}  // namespace

// Null when the variable is unset or holds no value, so each caller checks it.
NotificationsSO* NotificationGroupsManager::Data() const {
    return _NotificationsDataVariable ? _NotificationsDataVariable->GetValue().Get() : nullptr;
}

Task<> NotificationGroupsManager::LoadRoutine(ProgressCallback) {
    _offers = AGame::Service<OfferManager>();
    if (NotificationsSO* data = Data()) {
        for (const Ref<NotificationGroupDefinition>& group : AllGroups()) {
            // A saved state wins over the authored default. The default is written down the first
            // time a group is met, so changing it later does not affect players who already have a
            // saved state.
            if (const std::optional<bool> stored = data->TryGetNotificationGroupState(group->UniqueID())) {
                SetPresetsActive(*group, *stored);
            } else {
                data->SetNotificationGroupState(group->UniqueID(), group->DefaultState());
                SetPresetsActive(*group, group->DefaultState());
            }
        }
    }
    if (_offers) _offers->OfferPurchased.AddListener(this, &NotificationGroupsManager::OnOfferPurchased);
    co_return;
}

void NotificationGroupsManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<WindowManager, OfferManager>();
}

void NotificationGroupsManager::OnDestroy() {
    if (_offers) _offers->OfferPurchased.RemoveListener(this, &NotificationGroupsManager::OnOfferPurchased);
    ALoadableServiceManager::OnDestroy();
}

void NotificationGroupsManager::SetNotificationGroupState(const NotificationGroupDefinition& group, bool state) {
    NotificationsSO* data = Data();
    if (!data) return;
    data->SetNotificationGroupState(group.UniqueID(), state);
    SetPresetsActive(group, state);
}

// An id with no saved state reads as disabled.
bool NotificationGroupsManager::IsNotificationGroupEnabled(const std::string& id) const {
    const NotificationsSO* data = Data();
    return data && data->TryGetNotificationGroupState(id).value_or(false);
}

void NotificationGroupsManager::OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>&) {
    if (!offer) return;
    for (const Ref<NotificationGroupDefinition>& group : AllGroups()) {
        // However many of its providers contain the offer, a group gets one interaction per
        // purchase.
        const bool registered = std::ranges::any_of(group->RegisteredInteractionsOnOffers(),
                                                    [&](const Ref<ABaseOfferDefinitionProvider<>>& provider) {
                                                        return provider && provider->ContainsOffer(offer->OfferID());
                                                    });
        if (registered) TrackNotificationGroupInteraction(group);
    }
}

void NotificationGroupsManager::TrackNotificationGroupInteraction(Ref<NotificationGroupDefinition> group) {
    _flow = CancellationSource(DestroyToken());
    EnableNotifications(std::move(group), _flow.Token());
}

// Counts one interaction with a disabled group and, once the count passes the threshold, waits for
// the priority windows to close before inviting. An enabled group is left out entirely, so its
// interactions are not counted.
Task<> NotificationGroupsManager::EnableNotifications(Ref<NotificationGroupDefinition> group, CancellationToken token) {
    NotificationsSO* data = Data();
    if (!data || !group) co_return;
    const std::string id = group->UniqueID();
    if (IsNotificationGroupEnabled(id)) co_return;
    const int count = data->GetNumOfInteractions(id) + 1;
    // Saved before the first wait, so the interaction counts even if this flow is cancelled or
    // stays below the threshold.
    data->RecordNumOfInteractions(id, count);
    const int invitations = data->GetNumOfTimesRequestedPermission(id);
    // The threshold starts from the count at the last invitation and grows with each one made.
    // With a first delay of 3, a cumulative delay of 2 and nothing recorded yet, it is 3, so the
    // 4th interaction invites. After that it is 4 + 3 + 1 * 2 = 9, so the 10th does.
    const int threshold = data->GetLastValueRequestedPermissionAt(id) + group->FirstDisplayDelay() +
                          invitations * group->PostRejectionCumulativeDelay();
    co_await Delay(0.2, token);
    if (count <= threshold) co_return;
    // Windows are looked up one by one in list order, each only when its turn comes, because the
    // wait for an earlier one can last long enough for the set of open windows to change.
    for (const Ref<WindowDefinition>& priority : _PriorityDisplayWindows) {
        const Weak<WindowManager> windows = AGame::Service<WindowManager>();
        const Ref<WindowDetail> open = priority && windows ? windows->GetOpenedWindow(*priority) : nullptr;
        if (open) co_await WithCancellation(open->WaitForClosed(), token);
    }
    // Fetched again because the waits above may have outlasted the earlier pointer.
    data = Data();
    if (!data) co_return;
    // Recorded before the window opens, so an invitation raises the next threshold whatever the
    // player answers.
    data->RecordNumOfRequestedPermissions(id, invitations + 1);
    // Reads the count anew instead of using the local one: other interactions may have been
    // recorded during the waits, and the next threshold must start from the latest.
    data->RecordLastValueRequestedPermissionAt(id, data->GetNumOfInteractions(id));
    const Weak<WindowManager> windows = AGame::Service<WindowManager>();
    if (!windows) co_return;
    windows->OpenWindowOnRoot(_EnableNotificationsWindowDefinition, New<EnableNotificationsContext>(group),
                              {this, &NotificationGroupsManager::OnRequestPermissionWindowClosed});
}

void NotificationGroupsManager::OnRequestPermissionWindowClosed(WindowReturnData returnData) {
    const Ref<EnableNotificationsReturnData> answer = returnData.TryCastResult<EnableNotificationsReturnData>();
    // A window closed without this kind of result changes no state and reports nothing.
    if (!answer || !answer->NotificationGroup) return;
    // A refusal leaves the saved state as it is; only the event below tells of it.
    if (answer->Result) SetNotificationGroupState(*answer->NotificationGroup, true);
    AGame::GlobalEventAggregator().Trigger(
        NotificationPopUpResult{answer->Result ? 1 : 0, answer->NotificationGroup->UniqueID()});
}

void NotificationGroupAnalyticsModule::RegisterListeners() {
    AAnalyticsModule::RegisterListeners();
    // Subscribes to the event that the manager triggers when an invitation is answered.
    RegisterEventHandler(&NotificationGroupAnalyticsModule::OnPopUpResult);
}

void NotificationGroupAnalyticsModule::OnPopUpResult(const NotificationPopUpResult& event) {
    LogEvent(std::string(EVENT_INTRO_WATCHED))
        .Param(std::string(PARAM_RESULT), event.Result)
        .Param(std::string(PARAM_ID), event.NotificationId);
}

}  // namespace Entities
