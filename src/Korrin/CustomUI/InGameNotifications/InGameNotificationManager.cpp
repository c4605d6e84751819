/*
 * Queues notifications and shows them as a column of toasts. ShowNotification puts one at the end
 * of WaitingList; ShowNext moves the front one onto a pooled or new controller, places it under
 * the last toast, fills its view and starts its animation. When the animation completes, the
 * controller returns to the pool and ShowNext runs again, so completions drain the queue.
 * Meanwhile one stacker action on the sequencer calls Stack to close the gaps. Initialize has to
 * come before the first notification, as ShowNext dereferences _sequencer.
 */
#include "Korrin/CustomUI/InGameNotifications/InGameNotificationManager.h"

#include <algorithm>

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Tweens/Tween.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/RectTransform.h"
#include "Korrin/Audio/ISoundManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Events/IEventAggregator.h"
#include "Korrin/SequenceActions/SequenceActions.h"
#include "Korrin/SequenceActions/Sequencer.h"
#include "Korrin/SequenceActions/TweenSequenceActions.h"

namespace Korrin {

REFLECT(AInGameNotificationController, Component) {}

REFLECT(TweenInGameNotificationController, AInGameNotificationController) {
    FIELD(_View).Required();
    FIELD(_Animation);
}

REFLECT(InGameNotificationManager, ParentViewBehaviour) {
    FIELD(RegInGlobalManager).Alias("_RegInGlobalManager");
    FIELD(NotificationTemplate).Alias("_NotificationTemplate").Required();
    FIELD(ParentTransform).Alias("_ParentTransform").Required();
    FIELD(MaxActiveNotifications);
    FIELD(Spacing).Alias("_Spacing");
    FIELD(Speed).Alias("_Speed");
    FIELD(DefaultSound).Alias("_DefaultSound");
}

REFLECT(InGameNotificationInitializer, Component) {}

void AInGameNotificationController::OnSequenceComplete(ISequenceAction& action) {
    // The listener comes off before the dispatch, because the manager may answer it by starting
    // this controller's next animation, which replaces SequenceAction.
    action.OnComplete().Remove({this, &AInGameNotificationController::OnSequenceComplete});
    OnComplete.Dispatch(*this);
}

void AInGameNotificationController::OnDestroy() {
    if (SequenceAction && SequenceAction->IsActive()) SequenceAction->Kill();
    OnComplete.RemoveAllListeners();
}

void TweenInGameNotificationController::StartAnimation(ISequencer& sequencer, std::string_view soundName) {
    Owner().SetActive(true);
    // The texts have been applied by now, so the rebuild gives the toast the height that SlotBelow
    // reads.
    Layout::Rebuild(Owner());
    Sounds::Play(soundName);
    SequenceAction = New<TweenSequenceAction>(_Animation.Play());
    // Hide has to run before OnSequenceComplete. That one reports to the manager, which may give
    // this same controller to the next waiting notification at once, and a later Hide would switch
    // the new toast off.
    SequenceAction->OnComplete().Add({this, &TweenInGameNotificationController::Hide});
    SequenceAction->OnComplete().Add({this, &AInGameNotificationController::OnSequenceComplete});
    sequencer.AddSingleImmediate(SequenceAction);
}

void InGameNotificationManager::Initialize(ISequencer& sequencer) {
    _sequencer = &sequencer;
}

void InGameNotificationManager::RegisterListeners(IEventAggregator& events) {
    events.Register(this, &InGameNotificationManager::OnCustom);
    events.Register(this, &InGameNotificationManager::OnUniversal);
    events.Register(this, &InGameNotificationManager::OnLocalized);
}

void InGameNotificationManager::UnRegisterListeners(IEventAggregator& events) {
    events.Unregister(this, &InGameNotificationManager::OnUniversal);
    events.Unregister(this, &InGameNotificationManager::OnLocalized);
    events.Unregister(this, &InGameNotificationManager::OnCustom);
}

ARoutineSequenceAction::Routine IngameNotificationStacker::RoutineMethod() {
    return {_manager.Get(), &InGameNotificationManager::Stack};
}

void InGameNotificationManager::ShowNotification(const Ref<IInGameNotification>& notification) {
    if (const Ref<AInGameNotification> known = Cast<AInGameNotification>(notification)) ShowNotification(known);
}

void InGameNotificationManager::ShowNotification(const Ref<AInGameNotification>& notification) {
    // A null is dropped here, since ShowNext dereferences what it takes from the list.
    if (!notification) return;
    WaitingList.push_back(notification);
    ShowNext();
}

void InGameNotificationManager::OnWake() {
    ParentViewBehaviour::OnWake();
    if (RegInGlobalManager) AGame::RegisterService<IInGameNotificationManager>(this);
}

void InGameNotificationManager::OnDestroy() {
    // The check keeps this manager from removing the service when it did not register itself or
    // another one holds it.
    if (AGame::IsServiceRegisteredWith<IInGameNotificationManager>(this))
        AGame::UnregisterService<IInGameNotificationManager>(this);
    ParentViewBehaviour::OnDestroy();
    _sequencer = nullptr;
}

void InGameNotificationManager::OnCustom(const CustomNotificationEvent& event) {
    if (event.TitleText.empty()) return ShowNotification(New<InGameInfoNotification>(event.InfoText, event.Icon));
    ShowNotification(New<InGameNotification>(event.TitleText, event.InfoText, event.TitleColor, event.Icon));
}

void InGameNotificationManager::OnUniversal(const CustomUniversalNotificationEvent& event) {
    ShowNotification(New<UniversalInGameInfoNotification>(event.Translation, event.Icon));
}

void InGameNotificationManager::OnLocalized(const CustomLocalizedNotificationEvent& event) {
    if (event.TitleTerm.empty())
        return ShowNotification(New<LocalizedInGameInfoNotification>(event.InfoTerm, event.Icon, event.LocalizeParams));
    ShowNotification(New<LocalizedInGameNotification>(event.TitleTerm, event.InfoTerm, event.TitleColor, event.Icon, "",
                                                      event.LocalizeParams));
}

void InGameNotificationManager::ShowNext() {
    // With the default of 3, a fourth notification waits until a toast completes. One call shows
    // at most one, which is enough because each arrival and each completion makes its own call.
    if (WaitingList.empty() || std::ssize(_activeNotifications) >= MaxActiveNotifications) return;
    const Ref<AInGameNotification> notification = WaitingList.front();
    WaitingList.pop_front();

    AInGameNotificationController& controller = TakeController();
    controller.OnComplete.AddListener(this, &InGameNotificationManager::OnNotificationComplete);
    // Worked out before the push_back below, while back() is still the toast above. If that one
    // sits at 0 with a height of 80, the new one starts at 0 - 80 - 10 = -90.
    const float y = _activeNotifications.empty() ? 0 : SlotBelow(*_activeNotifications.back());
    RectTransform::Of(controller.Owner()).SetAnchoredPosition({0, y});
    _activeNotifications.push_back(&controller);
    notification->Apply(controller.View());
    controller.StartAnimation(*_sequencer, DefaultSound);
    RunStacker();
}

// One stacker, revived whenever a toast comes up while it rests.
void InGameNotificationManager::RunStacker() {
    // A second stacker beside a running one would move the toasts twice per update.
    if (_stacker && _stacker->IsActive()) return;
    if (_stacker)
        _stacker->Reset();
    else
        _stacker = New<IngameNotificationStacker>(*this);
    _sequencer->AddSingleImmediate(_stacker);
}

AInGameNotificationController& InGameNotificationManager::TakeController() {
    if (InactiveNotifications.empty()) {
        return Instantiate(*NotificationTemplate, ParentTransform.Get());
    }
    AInGameNotificationController& released = *InactiveNotifications.back();
    InactiveNotifications.pop_back();
    return released;
}

void InGameNotificationManager::OnNotificationComplete(AInGameNotificationController& controller) {
    controller.OnComplete.RemoveListener(this, &InGameNotificationManager::OnNotificationComplete);
    // A controller that is not in the list stops here, so it cannot enter the pool twice. The
    // erase also frees the place that ShowNext counts, and the push lets it reuse this controller.
    if (std::erase(_activeNotifications, &controller) == 0) return;
    InactiveNotifications.push_back(&controller);
    ShowNext();
}

float InGameNotificationManager::SlotBelow(const AInGameNotificationController& controller) const {
    RectTransform& rect = RectTransform::Of(controller.Owner());
    return rect.AnchoredPosition().y - rect.Size().y - Spacing;
}

/// One step of sliding the toasts up into the gaps; false once there are none. Each slot is measured in anchored
/// positions, as a toast is placed when it comes: the object's local position would add the anchor's offset in the
/// parent, and every toast below the first would stop short of its place.
bool InGameNotificationManager::Stack() {
    float slot = 0;
    for (const Weak<AInGameNotificationController>& controller : _activeNotifications) {
        if (!controller) continue;
        RectTransform& rect = RectTransform::Of(controller->Owner());
        const Vector2 position = rect.AnchoredPosition();
        // Rises by Speed but not past the slot: a first toast at -90 reaches 0 after 15 steps of
        // 6. If the slot lies lower than the toast, min puts it there in one step.
        rect.SetAnchoredPosition({position.x, std::min(position.y + Speed, slot)});
        // Read after the move, so the toast below follows within the same step.
        slot = SlotBelow(*controller);
    }
    // Goes on even when nothing moves, as a gap can open whenever a toast completes.
    return !_activeNotifications.empty();
}

void InGameNotificationInitializer::OnWake() {
    const Weak<InGameNotificationManager> manager = GetComponent<InGameNotificationManager>();
    AGame::AddOnServiceCallback<IGlobalSequencer>({manager, [manager](const Weak<IGlobalSequencer>& sequencer) {
                                                       // Initialize goes first: once the listeners are
                                                       // registered, an event can lead straight to
                                                       // ShowNext, which needs the sequencer.
                                                       manager->Initialize(*sequencer);
                                                       manager->RegisterListeners(AGame::GlobalEventAggregator());
                                                   }});
}

}  // namespace Korrin
