/*
 * Draws the current track of a chain of offers and decides whether its window pops up.
 * OfferChainController reads the track and the number of bought offers from OfferChainManager,
 * gives its entries an offer and a state, and does so again when StateChanged fires between OnShow
 * and OnHide. The popup task opens the window while the track is unseen, and the controller's
 * OnShow marks it seen. A content check reports entries whose Locked or Purchased state leaves the
 * purchase button open to taps.
 */
#include "Entities/OfferChain/OfferChainViews.h"

#include <algorithm>
#include <set>

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/Economy/Views/OfferDisplays.h"
#include "Entities/OfferChain/OfferChainManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/StateControls/AStateValuePreset.h"
#include "Korrin/StateControls/MultiStateBehaviours.h"
#include "Korrin/Timer/TimerViews.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Entities {

REFLECT(OfferChainEntryDisplay, Component) {
    type.Check(&OfferChainEntryDisplay::CheckStatesDisableButton);
    FIELD(_OfferController).Required();
    FIELD(_MultiState).Required();
}

REFLECT(OfferChainController, AViewBehaviour) {
    FIELD(_OfferChainEntries);
    FIELD(_ExpirationTimer);
}

REFLECT(OfferChainPopupTask, AWindowPopupTask) {
    FIELD(_OfferChainWindow).Required();
}

void OfferChainEntryDisplay::SetOffer(const Ref<ABaseOfferDefinitionProvider<>>& provider, OfferChainEntryState state) {
    if (_OfferController) _OfferController->SetDefinition(provider);
    if (_MultiState) _MultiState->ApplyState(state);
}

namespace {

/// The object that a preset's target stands for.
SceneObject* ObjectOf(Object* target) {
    if (auto* object = Cast<SceneObject>(target)) return object;
    if (auto* component = Cast<Component>(target)) return &component->Owner();
    return nullptr;
}

/// The button's object and those above it, up to and with `top`.
std::vector<SceneObject*> Chain(SceneObject& button, const SceneObject& top) {
    // The button's own object comes first, which PresetBlocks relies on through front(). If `top`
    // is not above the button, the walk ends at the root.
    std::vector<SceneObject*> chain;
    for (SceneObject* object = &button; object; object = object->Parent()) {
        chain.push_back(object);
        if (object == &top) break;
    }
    return chain;
}

bool AnyOf(const std::vector<SceneObject*>& chain, const std::set<SceneObject*>& objects) {
    return std::ranges::any_of(chain, [&](SceneObject* object) { return objects.contains(object); });
}

/// Which objects the state leaves hidden or closed to taps, with the last value of each target winning. A preset on
/// the button's own interactivity does not count: its offer display sets that again at every refresh.
bool PresetBlocks(const StatePreset& state, const std::vector<SceneObject*>& chain, bool& touchesButtonOnly) {
    // Replays the values in order: false then true on one object leaves it open, true then false
    // leaves it blocked.
    std::set<SceneObject*> blocked;
    for (const std::optional<ObjectStatePreset>& preset : state.ObjectPresets) {
        if (!preset) continue;
        SceneObject* object = ObjectOf(preset->Target());
        if (!object) continue;
        for (const Ref<AStateValuePreset<>>& value : preset->ValuePresets()) {
            std::optional<bool> open;
            if (const auto* active = Cast<AStateValuePreset<SceneObject, bool>>(value.Get()))
                open = active->PresetState();
            // A CanvasGroup value counts only where the target object has such a component to act
            // on.
            if (const auto* group = Cast<AStateValuePreset<CanvasGroup, bool>>(value.Get());
                group && object->GetComponent<CanvasGroup>())
                open = group->PresetState();
            // Noted but not counted as blocking: it lets the report say why switching off the
            // button itself is not enough.
            if (const auto* selectable = Cast<AStateValuePreset<Selectable, bool>>(value.Get());
                selectable && !selectable->PresetState() && object == chain.front())
                touchesButtonOnly = true;
            if (!open) continue;
            if (*open) {
                blocked.erase(object);
            } else {
                blocked.insert(object);
            }
        }
    }
    return AnyOf(chain, blocked);
}

/// Whether the state hides the button's object or one above it: a target of another state that is not its own.
bool ObjectsBlock(const std::vector<ObjectItem>& states, const ObjectItem& state,
                  const std::vector<SceneObject*>& chain) {
    // With Locked targeting {A, B} and Purchased {B, C}, checking Locked gives shown {A, B} and
    // hidden {C}: the shared B stays visible. A target that is gone gives null, which the chain
    // never holds, so it matches nothing.
    std::set<SceneObject*> shown, hidden;
    for (const Weak<SceneObject>& target : state.Targets()) shown.insert(target.Get());
    for (const ObjectItem& other : states) {
        for (const Weak<SceneObject>& target : other.Targets()) {
            if (!shown.contains(target.Get())) hidden.insert(target.Get());
        }
    }
    return AnyOf(chain, hidden);
}

}  // namespace

void OfferChainEntryDisplay::CheckStatesDisableButton(ContentCheck& check) const {
    if (!_OfferController || !_MultiState || !_OfferController->Display()) return;
    Button* button = _OfferController->Display()->PurchaseButton().Get();
    if (!button) return;
    const std::vector<SceneObject*> chain = Chain(button->Owner(), Owner());
    // ReadyToPurchase is left out, as its button has to take the tap.
    for (const OfferChainEntryState state : {OfferChainEntryState::Locked, OfferChainEntryState::Purchased}) {
        // The content's state ids have to equal the enumerator names, so renaming an enumerator
        // means renaming the states in the content.
        const std::string name = EnumName(state);
        bool touchesButtonOnly = false, blocks = false, found = false;
        if (const auto* presets = Cast<MultiStatePresetBehaviour>(_MultiState.Get())) {
            for (const StatePreset& preset : presets->StatePresets()) {
                if (preset.StateID != name) continue;
                found = true;
                blocks = PresetBlocks(preset, chain, touchesButtonOnly);
            }
        } else if (const auto* objects = Cast<MultiStateObjectBehaviour>(_MultiState.Get())) {
            for (const ObjectItem& item : objects->StatePresets()) {
                if (item.StateID() != name) continue;
                found = true;
                blocks = ObjectsBlock(objects->StatePresets(), item, chain);
            }
        }
        // A state control of neither kind handled above also ends here, as no state was looked up.
        if (!found) {
            check.Report("The chain entry's state control has no state '" + name + "'");
        } else if (!blocks) {
            check.Report("The chain entry's state '" + name +
                         "' leaves its purchase button enabled: hide it, or close " +
                         "a CanvasGroup on it or above it to taps" +
                         (touchesButtonOnly ? " (the offer display sets the button's own interactivity again)" : ""));
        }
    }
}

void OfferChainController::OnLinked(IParentViewBehaviour& parent) {
    AViewBehaviour::OnLinked(parent);
    _manager = AGame::TryGetService<OfferChainManager>();
}

void OfferChainController::OnShow() {
    // A view linked before the chain's service registered takes it here.
    if (!_manager) _manager = AGame::TryGetService<OfferChainManager>();
    // Drawn once by hand, because the signal tells of later changes only; this also hides the
    // entries when there is no manager.
    Refresh();
    if (!_manager) return;
    _manager->StateChanged.AddListener(this, &OfferChainController::Refresh);
    if (_ExpirationTimer) _ExpirationTimer->SetTimerID(OfferChainManager::OFFER_CHAIN_EXPIRATION_TIMER_NAME);
    _manager->SetSeenCurrentTrack(true);
}

void OfferChainController::OnHide() {
    if (_manager) _manager->StateChanged.RemoveListener(this, &OfferChainController::Refresh);
}

void OfferChainController::Refresh() {
    // No manager or no track gives a count of 0, which hides the entries and keeps `track` from
    // being dereferenced below.
    const Ref<OfferChainTrackDefinition> track = _manager ? _manager->GetCurrentTrack() : nullptr;
    const int count = track ? track->OfferCount() : 0;
    const int bought = _manager ? _manager->CurrentPurchasedOffers() : 0;
    // The number of bought offers alone places each entry, the chain being bought in order. With 4
    // offers, 2 bought and 5 entries: 0 and 1 are Purchased, 2 is ReadyToPurchase, 3 is Locked,
    // and entry 4 is switched off. With all 4 bought, none is ReadyToPurchase.
    for (int i = 0; i < static_cast<int>(_OfferChainEntries.size()); ++i) {
        OfferChainEntryDisplay* entry = _OfferChainEntries[i].Get();
        if (!entry) continue;
        entry->Owner().SetActive(i < count);
        if (i >= count) continue;
        entry->SetOffer(track->OfferDefinitions()[i], i < bought    ? OfferChainEntryState::Purchased
                                                      : i == bought ? OfferChainEntryState::ReadyToPurchase
                                                                    : OfferChainEntryState::Locked);
    }
}

Task<> OfferChainPopupTask::Execute(CancellationToken token) {
    const Weak<OfferChainManager> manager = AGame::TryGetService<OfferChainManager>();
    // The task does not mark the track seen itself, so a track whose controller was not shown is
    // still due the next time the task runs.
    if (!manager || !manager->Initialized() || manager->SeenCurrentTrack()) co_return;
    co_await WithCancellation(OpenAndWaitForWindowResult(_OfferChainWindow), token);
}

}  // namespace Entities
