/*
 * Decides what the player sees first once loading has ended, and answers whether something was
 * shown. The screen finalizers wait for the screen service and pass on the result of the screen
 * change. The two list finalizers hold other finalizers, which may be lists themselves, and use
 * that answer to stop or go on.
 */
#include "Korrin/Loader/LoadFinalizers.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Conditions/ICondition.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/View/Screens/ScreenDefinition.h"
#include "Korrin/View/Screens/ScreenManager.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

REFLECT(ScreenLoadFinalizer, Object) {
    FIELD(_Screen);
}

REFLECT(WindowOnScreenLoadFinalizer, ScreenLoadFinalizer) {
    FIELD(_Window);
}

REFLECT(IntroLoadFinalizer, Object) {
    FIELD(_introScreen).Alias("_IntroScreen");
    FIELD(introPlayerIntVariable).Alias("_IntroCounter");
}

REFLECT(SequentialLoadFinalizer, Object) {
    FIELD(_Finalizers);
}

REFLECT_STRUCT(ConditionalMultiLoadFinalizer::Record) {
    FIELD(_Condition);
    FIELD(_Finalizer);
}

REFLECT(ConditionalMultiLoadFinalizer, Object) {
    FIELD(_ConditionalRecords);
}

ScreenLoadFinalizer::ScreenLoadFinalizer(ScreenDefinition* screen) : _Screen(screen) {}

Task<bool> ScreenLoadFinalizer::TryFinalizeLoad() {
    // Checked before the wait, so a finalizer without a screen answers false at once and a list
    // can move on to its next entry.
    if (!_Screen) co_return false;
    const Weak<ScreenManager> screens = co_await AGame::WaitForService<ScreenManager>();
    co_return co_await screens->ChangeScreenAsync(_Screen);
}

WindowOnScreenLoadFinalizer::WindowOnScreenLoadFinalizer(ScreenDefinition* screen, WindowDefinition* window)
    : ScreenLoadFinalizer(screen), _Window(window) {}

Task<bool> WindowOnScreenLoadFinalizer::TryFinalizeLoad() {
    // The screen goes first: unless the base reports success, the window service is not even
    // waited for.
    if (!co_await ScreenLoadFinalizer::TryFinalizeLoad() || !_Window) co_return false;
    const Weak<WindowManager> windows = co_await AGame::WaitForService<WindowManager>();
    windows->OpenWindowOnRoot(_Window);
    co_return true;
}

IntroLoadFinalizer::IntroLoadFinalizer(ScreenDefinition* introScreen) : _introScreen(introScreen) {}

Task<bool> IntroLoadFinalizer::TryFinalizeLoad() {
    if (!_introScreen) co_return false;
    const Weak<ScreenManager> screens = co_await AGame::WaitForService<ScreenManager>();
    if (introPlayerIntVariable) ++*introPlayerIntVariable;
    co_return co_await screens->ChangeScreenAsync(_introScreen);
}

// Runs one finalizer at a time. With answers false, true, true, the third never starts; an empty
// list answers false.
Task<bool> SequentialLoadFinalizer::TryFinalizeLoad() {
    for (const Ref<ILoadFinalizer>& finalizer : _Finalizers) {
        if (finalizer && co_await finalizer->TryFinalizeLoad()) co_return true;
    }
    co_return false;
}

Task<bool> ConditionalMultiLoadFinalizer::TryFinalizeLoad() {
    for (const Record& record : _ConditionalRecords) {
        // Each condition is evaluated only when the loop reaches it, so it sees whatever earlier
        // finalizers that answered false have changed.
        if (!ConditionExtensions::TryEvaluate(record.Condition()) || !record.Finalizer()) continue;
        if (co_await record.Finalizer()->TryFinalizeLoad()) co_return true;
    }
    co_return false;
}

}  // namespace Korrin
