/*
 * Runs the actions of news components, loads the picture of image-only news and decides when an
 * opened news counts as new again. An action component does its work first and raises its signal
 * only on success; NewsInstance listens to that signal and passes it on. The components hold no
 * reference to their news, so the owner is handed in with each action. Initialize has to run
 * before a picture can be shown.
 */
#include "Korrin/News/NewsComponents.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Clock.h"
#include "Korrin/ControlExpressions/ControlExpressions.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/News/NewsData.h"
#include "Korrin/News/NewsInstance.h"
#include "Korrin/News/NewsManager.h"
#include "Korrin/Utils/Web/WebAssetManager.h"

namespace Korrin {
inline namespace News {

REFLECT(ANewsComponent, Object) {}

REFLECT(ARewardNewsComponent, ANewsComponent) {}

REFLECT(ControlExpressionNewsComponent, ANewsComponent) {
    type.JsonName("ControlExprNewsComp");
    FIELD(_ButtonTextPlain).Json("title").OmitDefault();
    FIELD(_ButtonText).Json("titleLoc").OmitDefault();
    FIELD(_ControlExpression).Json("ControlExpression");
}

REFLECT(NewsImageOnlyWindowComponent, ANewsComponent) {
    type.JsonName("NewsImageOnlyWindowComp");
    // Only the address is mapped; the picture itself is built from it in Initialize.
    FIELD(_ImageURL).Json("img");
}

REFLECT(NewsReminderComponent, ANewsComponent) {
    type.JsonName("NewsReminderComp");
    FIELD(_IsPeriodicReminder).Json("isPeriodicReminder");
    FIELD(_ReminderCycle).Json("remindAfterTime");
    FIELD(_Reminders).Json("title");
}

bool ARewardNewsComponent::InvokeAction(NewsInstance& owner) {
    const bool claimed = ClaimReward(owner);
    // Listeners hear only of claims that went through; a refused claim just returns false.
    if (claimed) _onActionInvoked.Dispatch();
    return claimed;
}

ControlExpressionNewsComponent::ControlExpressionNewsComponent(std::string controlExpression,
                                                               std::string buttonTextPlain,
                                                               std::optional<LocalizedString> buttonText)
    : _ButtonTextPlain(std::move(buttonTextPlain)),
      _ButtonText(std::move(buttonText)),
      _ControlExpression(std::move(controlExpression)) {}

bool ControlExpressionNewsComponent::InvokeControlExpression(NewsInstance& newsInstance) {
    const Weak<NewsManager> news = AGame::TryGetService<NewsManager>();
    const Weak<ControlExpressionsManager> expressions = AGame::TryGetService<ControlExpressionsManager>();
    // Both services are checked before the action runs, so that no action is carried out whose
    // completion could not be recorded.
    if (!news || !expressions) return false;
    const Ref<AControlExpressionAction> action = expressions->TryGetExpressionAction(_ControlExpression);
    if (!action) {
        Log::Error("Invalid control expression");
        return false;
    }
    if (!action->InvokeAction()) return false;
    // Recorded before InvokeAction raises the signal, so listeners already find the completion in
    // the manager. Calling this method directly records it too, but raises nothing.
    news->RecordNewsActionCompleted(newsInstance.ID());
    return true;
}

bool ControlExpressionNewsComponent::InvokeAction(NewsInstance& owner) {
    const bool done = InvokeControlExpression(owner);
    if (done) _onActionInvoked.Dispatch();
    return done;
}

// Looks the action up again from the expression and runs nothing. Without the manager or a
// matching action the window stays open.
bool ControlExpressionNewsComponent::ShouldCloseWindowOnInvoke() const {
    const Weak<ControlExpressionsManager> expressions = AGame::TryGetService<ControlExpressionsManager>();
    if (!expressions) return false;
    const Ref<AControlExpressionAction> action = expressions->TryGetExpressionAction(_ControlExpression);
    return action && action->ShouldCloseWindowOnInvoke();
}

std::string ControlExpressionNewsComponent::GetControlExpressionButtonText() const {
    return NewsTextConfig::Resolve(_ButtonText, _ButtonTextPlain);
}

void NewsImageOnlyWindowComponent::Initialize() {
    // Instances built from one entry share this component, so an earlier run may have left a
    // picture, which is disposed before it is replaced.
    if (_mainImage) _mainImage->Dispose();
    _mainImage = _ImageURL.empty()
                     ? nullptr
                     : Ref<IDynamicSpriteAssetController>(New<WebSpriteAssetController>(_ImageURL, false));
}

NewsReminderComponent::NewsReminderComponent(TimeSpan reminderCycle)
    : _IsPeriodicReminder(true), _ReminderCycle(reminderCycle) {}

NewsReminderComponent::NewsReminderComponent(std::vector<UDateTime> reminders) : _Reminders(std::move(reminders)) {}

bool NewsReminderComponent::ShouldRemind(DateTime lastTimeOpened) const {
    const DateTime now = Clock::UtcNow();
    // With a cycle of 24 hours, a news opened on Monday at 10:00 is new again from Tuesday at
    // 10:00 on. The dates are ignored in this mode.
    if (_IsPeriodicReminder) return _ReminderCycle > TimeSpan() && now - lastTimeOpened >= _ReminderCycle;
    // Both ends count. Opened on 1 May with a date of 3 May, it reminds from 3 May; once opened on
    // 4 May, that date lies before the last opening and no longer counts. An empty list never
    // reminds.
    return std::ranges::any_of(
        _Reminders, [&](const UDateTime& date) { return DateTime(date) >= lastTimeOpened && DateTime(date) <= now; });
}

}  // namespace News
}  // namespace Korrin
