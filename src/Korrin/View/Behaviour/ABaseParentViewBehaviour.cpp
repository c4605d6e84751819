/*
 * Keeps a list of linked child views and passes shows and hides on to them. Cascade serves the
 * children in one go, while CascadeWithin stops when its token is used up and goes on at the next
 * call. Both walk with _currentIndex and raise _stateChangeInProgress, which is how linking and
 * unlinking in the middle of a walk keep it in step. Children are held weakly, so each is checked
 * before use.
 */
#include "Korrin/View/Behaviour/ABaseParentViewBehaviour.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Scene.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/View/Behaviour/DelayToken.h"

namespace Korrin {
inline namespace View {
inline namespace Behaviour {

REFLECT(ABaseParentViewBehaviour, ABaseViewBehaviour) {
    FIELD(_ManualChildViewBehaviours).Alias("_manualChildViewBehaviours");
}

void ABaseParentViewBehaviour::TryInit() {
    // The flag is set before any linking, because LinkViewBehavior calls back into TryInit.
    if (std::exchange(_initialized, true)) return;
    _linkedViewBehaviors.reserve(_ManualChildViewBehaviours.size() + 10);
    for (const Weak<ABaseViewBehaviour>& view : std::exchange(_ManualChildViewBehaviours, {})) {
        if (view) LinkViewBehavior(*view);
    }
}

// Returns true only if the view was linked already; a new link gives false.
bool ABaseParentViewBehaviour::LinkViewBehavior(ABaseViewBehaviour& view) {
    TryInit();
    if (IsViewBehaviorLinked(view)) {
        WarnAboutLink("].LinkViewBehavior - ViewBehavior already linked (");
        return true;
    }

    AddChildBehaviour(view);
    _linkedViewBehaviors.push_back(&view);
    view.OnDestroyed.Add({this, &ABaseParentViewBehaviour::OnChildDestroyed});
    view.OnLinked(*this);

    // The running walk tests the list's size at each step, so it will still reach the view just
    // appended. Showing or hiding it here too would serve it twice.
    if (_stateChangeInProgress) {
        WarnAboutLink("].LinkViewBehavior - state change in progress (");
        return false;
    }
    if (GetShowState() == ShowState::Shown) view.OnShowView(this);
    if (GetShowState() == ShowState::Hidden) view.OnHideView(this);
    return false;
}

bool ABaseParentViewBehaviour::UnlinkViewBehavior(ABaseViewBehaviour& view) {
    const auto place = std::find(_linkedViewBehaviors.begin(), _linkedViewBehaviors.end(), &view);
    if (place == _linkedViewBehaviors.end()) return false;
    // Erasing an entry before the cursor moves the rest down by one. With the cursor at 3 and
    // entry 1 removed, the next child now stands at 2; without this step it would be passed over.
    if (std::cmp_less(place - _linkedViewBehaviors.begin(), _currentIndex)) --_currentIndex;
    _linkedViewBehaviors.erase(place);
    view.OnDestroyed.Remove({this, &ABaseParentViewBehaviour::OnChildDestroyed});
    RemoveChildBehaviour(&view);
    view.OnUnlinked();
    return true;
}

bool ABaseParentViewBehaviour::IsViewBehaviorLinked(const ABaseViewBehaviour& view) const {
    return std::find(_linkedViewBehaviors.begin(), _linkedViewBehaviors.end(), &view) != _linkedViewBehaviors.end();
}

void ABaseParentViewBehaviour::OnShowInternal() {
    // Set until the children are shown. A hide that comes in the meantime takes the flag and
    // starts a newer cascade, so Cascade returns false here and OnShow is not called either.
    _showHookPending = true;
    if (!Cascade(true)) return;
    _showHookPending = false;
    OnShow();
}

void ABaseParentViewBehaviour::OnHideInternal() {
    // A child that hides its parent while being shown must not cause an OnHide that no OnShow came before.
    const bool neverShown = std::exchange(_showHookPending, false);
    if (Cascade(false) && !neverShown) OnHide();
}

bool ABaseParentViewBehaviour::Cascade(bool show) {
    // Tells nested cascades apart. If show number 4 reaches a child that hides this parent, hide
    // number 5 walks the whole list with the same cursor; back in number 4 the numbers differ, and
    // it stops without touching the flag that number 5 has cleared.
    const int number = ++_cascadeNumber;
    _stateChangeInProgress = true;
    for (_currentIndex = 0; _currentIndex < _linkedViewBehaviors.size();) {
        // A view that was linked by hand and destroyed before it woke could not say goodbye.
        ABaseViewBehaviour* child = _linkedViewBehaviors[_currentIndex++].Get();
        // A failure in one child is logged, and the remaining children are still served.
        if (child && !Guarded([&] { show ? child->OnShowView(this) : child->OnHideView(this); }, child)) {
            Debug::LogErrorFormat("[{}{}", TypeName(),
                                  show ? "].OnShowInternal Error caught in child ViewBehaviour, read exception above!"
                                       : "].OnHideInternal Error caught in child ViewBehaviour, read exception above!");
        }
        if (number != _cascadeNumber) return false;
    }
    _stateChangeInProgress = false;
    return true;
}

bool ABaseParentViewBehaviour::OnShowViewDelayed(ABaseParentViewBehaviour* parentView, DelayToken& token) {
    return CascadeWithin(token, parentView, true);
}

bool ABaseParentViewBehaviour::OnHideViewDelayed(ABaseParentViewBehaviour* parentView, DelayToken& token) {
    return CascadeWithin(token, parentView, false);
}

bool ABaseParentViewBehaviour::CascadeWithin(DelayToken& token, ABaseParentViewBehaviour* parentView, bool show) {
    _stateChangeInProgress = true;
    // The same token resumes where the last call stopped; a different one starts again at the
    // first child.
    if (std::exchange(_currentToken, &token) != &token) _currentIndex = 0;
    while (_currentIndex < _linkedViewBehaviors.size()) {
        if (!token.ShouldExecute()) return false;
        ABaseViewBehaviour* child = _linkedViewBehaviors[_currentIndex++].Get();
        if (!child) continue;
        if (!child->IsExecutionDelayed()) {
            show ? child->OnShowView(parentView) : child->OnHideView(parentView);
            token.DecrementForcedExecutions();
        } else if (!(show ? child->OnShowViewDelayed(parentView, token)
                          : child->OnHideViewDelayed(parentView, token))) {
            // The child has not finished its own walk, so the cursor steps back and the same child
            // is called again, now or at the next call.
            --_currentIndex;
        }
    }
    // With the token forgotten, a later walk starts at the first child even if it brings the same
    // token.
    _currentToken = nullptr;
    _stateChangeInProgress = false;
    return true;
}

void ABaseParentViewBehaviour::OnLinked(IParentViewBehaviour& parent) {
    ABaseViewBehaviour::OnLinked(parent);
    // Links the manual children even if this view has not woken yet; the later call from OnWake
    // then does nothing.
    TryInit();
}

void ABaseParentViewBehaviour::SendGameEvent_Internal(std::string_view eventID, const Ref<Object>& param) {
    // The unlink request is handled here and not passed to the base class; a param that is not a
    // view is ignored.
    if (eventID != UNLINK_VIEW_REQUEST_EVENT) return ABaseViewBehaviour::SendGameEvent_Internal(eventID, param);
    if (auto* view = Cast<ABaseViewBehaviour>(param.Get())) UnlinkViewBehavior(*view);
}

void ABaseParentViewBehaviour::OnChildDestroyed(ABaseViewBehaviour& child) {
    if (child.IsViewVisible()) child.OnHideView(this);
    UnlinkViewBehavior(child);
}

void ABaseParentViewBehaviour::WarnAboutLink(std::string_view problem) const {
    const Scene* scene = Owner().GetScene();
    // The problem text closes the first bracket and opens the last one, giving
    // "[Type].LinkViewBehavior - ViewBehavior already linked (Scene - Path)".
    Debug::LogWarningFormat(this, "[{}{}{} - {})", TypeName(), problem, scene ? scene->Name() : "", Owner().Path());
}

void ABaseParentViewBehaviour::OnDestroy() {
    ABaseViewBehaviour::OnDestroy();
    // Walks a copy, because unlinking erases from the list. The child is tested again after the
    // hide, since its hooks may have destroyed it.
    for (const Weak<ABaseViewBehaviour>& child : std::vector(_linkedViewBehaviors)) {
        if (child) child->OnHideView(this);
        if (child) UnlinkViewBehavior(*child);
    }
}

}  // namespace Behaviour
}  // namespace View
}  // namespace Korrin
