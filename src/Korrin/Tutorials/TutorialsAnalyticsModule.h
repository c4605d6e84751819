/*
 * Declares the module that listens for tutorial events; its handlers take them by reference, so
 * forward declarations do here and only the source file needs the full structs.
 */
#pragma once

#include "Korrin/Analytics/AAnalyticsModule.h"

namespace Korrin {

struct EventTutorialCompleted;
struct EventTutorialStepEntered;
struct EventTutorialWindowShown;

/// Reports how far players get in each tutorial.
class TutorialsAnalyticsModule final : public AAnalyticsModule {
    REFLECTED(TutorialsAnalyticsModule);

    void RegisterListeners() override;
    void OnStepEntered(const EventTutorialStepEntered& event);
    void OnWindowShown(const EventTutorialWindowShown& event);
    void OnCompleted(const EventTutorialCompleted& event);
};

}  // namespace Korrin
