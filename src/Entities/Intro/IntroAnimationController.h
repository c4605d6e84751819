#pragma once

#include "Entities/View/Controls/HoldButton.h"
#include "Korrin/Analytics/AAnalyticsModule.h"

namespace Engine {
class ClipPlayer;
class Image;
}  // namespace Engine

namespace Korrin {
class ILoadFinalizer;
class ScreenDefinition;
}  // namespace Korrin

namespace Entities {

/// The intro is over.
struct IntroWatchedEvent {
    bool Result = false;   ///< False when it was skipped.
    float PctWatched = 0;  ///< 0..1.
};

/// A hold button that fills as it is held.
class SkipButton final : public HoldButton {
    REFLECTED(SkipButton);

    void PointerDownTimerChanged() override;

    Weak<Image> _FillImage;
};

/// Plays the intro's clip to its end, or until it is skipped, and goes on to another screen.
class IntroAnimationController final : public Component {
    REFLECTED(IntroAnimationController);

public:
    bool Skipped = false;

private:
    void OnWake() override;
    Task<> PlayRoutine(CancellationToken token);

    Weak<ClipPlayer> _IntroAnimationDirector;
    Weak<HoldButton> _SkipButton;
    Ref<ILoadFinalizer> _Sequel;  ///< Comes in place of the play screen, if it has something to show.
    Ref<ScreenDefinition> _playScreen;
};

/// Reports how much of the intro was watched.
class IntroAnalyticsModule final : public AAnalyticsModule {
    REFLECTED(IntroAnalyticsModule);

public:
    static constexpr const char* EVENT_INTRO_WATCHED = "intro_watched";
    static constexpr const char* PARAM_RESULT = "result";
    static constexpr const char* PARAM_PCT_WATCHED = "pct_watched";

protected:
    void RegisterListeners() override {
        AAnalyticsModule::RegisterListeners();
        RegisterEventHandler(&IntroAnalyticsModule::OnIntroWatched);
    }

private:
    void OnIntroWatched(const IntroWatchedEvent& watched);
};

}  // namespace Entities
