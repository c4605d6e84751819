/*
 * Starts tutorials, by request or when their trigger view shows, and keeps the list of completed
 * flags. Both ways go through TryStartTutorialIfReady, which lets one run at a time, and then Run,
 * which hands the steps to the controller and announces start and end. Completed flags are stored
 * by asset name.
 */
#include "Korrin/Tutorials/TutorialsManager.h"

#include <algorithm>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Events/IEventAggregator.h"
#include "Korrin/Saving/DataContainers/PersistentListVariables.h"
#include "Korrin/Tutorials/ATutorialController.h"
#include "Korrin/View/Components/ViewIdentifier.h"
#include "Korrin/View/InterfaceState.h"

namespace Korrin {

REFLECT(TutorialsManager, ABaseServiceManager<>) {
    FIELD(_Controller).Required();
    FIELD(_CompletedFlags).Required();
}

bool TutorialsManager::TryStartTutorialIfReady(ATutorialStepList<>& tutorial, const Action<>& onFinished) {
    if (_running || !tutorial.IsReadyToStart()) return false;
    Run(&tutorial, onFinished);
    return true;
}

void TutorialsManager::CancelTutorial() {
    _Controller->Cancel();
}

bool TutorialsManager::IsTutorialFlagCompleted(const TutorialFlag& flag) const {
    return std::ranges::count(_CompletedFlags->List(), flag.AssetName()) > 0;
}

void TutorialsManager::CompleteTutorialFlag(TutorialFlag& flag) {
    if (IsTutorialFlagCompleted(flag)) return;
    // The name goes in before the signal, because listeners such as TutorialFlagRequirement ask
    // again for the flag as they are called.
    _CompletedFlags->List().push_back(flag.AssetName());
    _CompletedFlags->SetDirty(DirtyFlag::OnEndOfFrame);
    TutorialCompleted.Dispatch(flag);
    AGame::GlobalEventAggregator().Trigger(EventTutorialCompleted{&flag});
}

void TutorialsManager::OnWake() {
    for (const Ref<ATutorialStepList<>>& tutorial : Assets::LoadAll<ATutorialStepList<>>()) {
        if (tutorial->TriggerView()) _triggered.push_back({tutorial});
    }
    AServiceManager::OnWake();
}

void TutorialsManager::OnFrameUpdate() {
    for (auto& [tutorial, tried] : _triggered) {
        if (!tutorial->TriggerView()->IsVisible()) {
            // Hiding the view rearms its tutorial, so one that was given up can start at the next
            // showing.
            tried = false;
        } else if (!tried && InterfaceState::IsSettled() &&
                   (tutorial->StartsOverWindows() || !InterfaceState::IsAnyWindowOpen())) {
            // A refusal leaves this false, so a tutorial that is not ready is tried again next
            // frame while the view stays visible.
            tried = TryStartTutorialIfReady(*tutorial);
        }
    }
}

Task<> TutorialsManager::Run(Ref<ATutorialStepList<>> tutorial, Action<> onFinished) {
    _running = true;
    AGame::GlobalEventAggregator().Trigger(OnTutorialInitialize{tutorial->Flag()});
    try {
        // The end of Play does not complete the flag; only this callback does, so a cancelled
        // tutorial can stay open.
        co_await _Controller->Play(tutorial, {this, [this, tutorial] { CompleteTutorialFlag(*tutorial->Flag()); }});
    } catch (const std::exception&) {
        // Logged and not passed on, so that the lines below still free the manager for the next
        // tutorial.
        Log::WriteException(std::current_exception(), tutorial.Get());
    }
    // Cleared before the event and the callback, so that either may start another tutorial.
    _running = false;
    AGame::GlobalEventAggregator().Trigger(OnTutorialDeactivate{tutorial->Flag()});
    onFinished();
}

}  // namespace Korrin
