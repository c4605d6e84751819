/*
 * Turns three tutorial events into analytics log events. RegisterListeners binds the handlers, and
 * each reports the flag's asset name as the tutorial's id, so renaming a flag asset starts a new
 * id in the reports.
 */
#include "Korrin/Tutorials/TutorialsAnalyticsModule.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Tutorials/TutorialsManager.h"

namespace Korrin {

REFLECT(TutorialsAnalyticsModule, AAnalyticsModule) {}

void TutorialsAnalyticsModule::RegisterListeners() {
    RegisterEventHandler(&TutorialsAnalyticsModule::OnStepEntered);
    RegisterEventHandler(&TutorialsAnalyticsModule::OnWindowShown);
    RegisterEventHandler(&TutorialsAnalyticsModule::OnCompleted);
}

void TutorialsAnalyticsModule::OnStepEntered(const EventTutorialStepEntered& event) {
    // Steps count from 0: the third step is reported as 2.
    LogEvent("tutorial_step").Param("tutorial_id", event.Flag->AssetName()).Param("step", event.Step);
}

void TutorialsAnalyticsModule::OnWindowShown(const EventTutorialWindowShown& event) {
    LogEvent("tutorial_window_shown").Param("tutorial_id", event.Flag->AssetName()).Param("step", event.Step);
}

void TutorialsAnalyticsModule::OnCompleted(const EventTutorialCompleted& event) {
    // Comes once per flag, as the manager triggers nothing for one already in its list.
    LogEvent("tutorial_completed").Param("tutorial_id", event.Flag->AssetName());
}

}  // namespace Korrin
