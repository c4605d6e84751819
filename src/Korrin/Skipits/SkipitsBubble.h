#pragma once

#include <optional>

#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/InfoBubbles/InfoBubbleControllers.h"

namespace Engine {
class Button;
}

namespace Korrin {

class CurrencyDisplay;

/// The offer of a skip-it in place of a video, made for one question. It stays until the player answers.
class SkipitsBubbleDefinition final : public IInfoBubbleDefinition {
public:
    SkipitsBubbleDefinition(Ref<AInfoBubbleController<>> bubbleTemplate, CurrencyAmount skipAmount)
        : _Template(std::move(bubbleTemplate)), _skipAmount(std::move(skipAmount)) {}

    Ref<AInfoBubbleController<>> Template() const override { return _Template; }
    bool HideAfterTime() const override { return false; }
    InfoBubbleCloseOnDeselectTiming CloseOnDeselect() const override { return InfoBubbleCloseOnDeselectTiming::None; }
    float ShowDuration() const override { return 1; }
    /// The price shown on the skip button.
    const CurrencyAmount& SkipAmount() const { return _skipAmount; }

private:
    Ref<AInfoBubbleController<>> _Template;
    CurrencyAmount _skipAmount;
};

/// Asks whether to watch the video or to spend skip-its. The answer is the last button pressed, reported when the
/// bubble has hidden; a bubble put away without a press answers Nothing.
class SkipitsBubbleController final : public AInfoBubbleController<SkipitsBubbleDefinition> {
    REFLECTED(SkipitsBubbleController);

public:
    enum class Result { Nothing, Video, Skip };

    /// Once for each showing. Its listeners are dropped when the bubble is put away.
    Signal<Result> OnSelectedType;

    void SetDefaultState() override;

protected:
    void OnWake() override;
    void SetDefinition(SkipitsBubbleDefinition& definition) override;

private:
    void Choose(Result result);
    void OnVisibilityChanged(bool visible);

    Weak<Button> _VideoButton;
    Weak<Button> _SkipCurrencyButton;
    Weak<CurrencyDisplay> _SkipCurrencyDisplay;

    Result _currentResult = Result::Nothing;
    /// The answer of a showing that is being put away, and who waits for it.
    std::optional<std::pair<Result, Signal<Result>>> _answer;
};

}  // namespace Korrin
