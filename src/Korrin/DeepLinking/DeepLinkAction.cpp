/*
 * Runs actions as coroutines. An authored action first awaits its setup, whose preparers bring the
 * app into the needed state, and then its segments one after another, each with the same link
 * data.
 */
#include "Korrin/DeepLinking/DeepLinkAction.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {
inline namespace DeepLinking {

REFLECT(ADeepLinkSubAction, Object) {}

REFLECT(AAppStatePreparer, Object) {}

REFLECT(AppStatePrepareSetup, Asset) {
    FIELD(_Preparers);
}

REFLECT(DeepLinkAction, AUniqueDefinition) {
    FIELD(_PrepareSetup);
    FIELD(_Segments);
}

REFLECT(DeepLinkActionsProvider, ADefinitionsProvider<>) {}

Task<> DynamicDeepLinkAction::Execute(DeepLinkData data) {
    if (_task) co_await _task(std::move(data));
}

Task<bool> AppStatePrepareSetup::TryPrepareState() {
    // The list is copied: a preparer's wait may outlast a change of the content.
    const std::vector<Ref<AAppStatePreparer>> preparers = _Preparers;
    // One at a time, up to the first refusal: if the second of three answers false, the third
    // never starts. An empty list answers true.
    for (const Ref<AAppStatePreparer>& preparer : preparers) {
        if (preparer && !co_await preparer->TryPrepareState()) co_return false;
    }
    co_return true;
}

void AppStatePrepareSetup::Test(Ref<WindowDefinition> window) {
    RunTest(std::move(window));
}

Task<> AppStatePrepareSetup::RunTest(Ref<WindowDefinition> window) {
    if (!co_await TryPrepareState()) {
        Debug::LogError("App state preparer test: Canceled");
        co_return;
    }
    // Opened only after the preparers are done, since one that closes all windows would close this
    // one too.
    if (window) AGame::Service<WindowManager>()->OpenWindowOnRoot(window);
    Debug::LogError("App state preparer test: Prepare");
}

Task<> DeepLinkAction::Execute(DeepLinkData data) {
    // An action without a setup goes straight to its segments; a refused setup ends it before any
    // segment runs.
    if (_PrepareSetup && !co_await _PrepareSetup->TryPrepareState()) co_return;
    const std::vector<Ref<ADeepLinkSubAction>> segments = _Segments;
    for (const Ref<ADeepLinkSubAction>& segment : segments) {
        if (segment) co_await segment->Execute(data);
    }
}

}  // namespace DeepLinking
}  // namespace Korrin
