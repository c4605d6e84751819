#pragma once

#include "Korrin/Localization/ColoredLocalizedString.h"
#include "Korrin/View/Windows/BaseWindowController.h"

namespace Engine {
class Button;
class Image;
class Sprite;
}  // namespace Engine

namespace Korrin {

/// What a confirmation window asks, and how its two answers look.
class ConfirmationWindowSetup final : public Asset {
    REFLECTED(ConfirmationWindowSetup);

public:
    enum class Position { Left, Right };

    ColoredLocalizedString TitleTerm{false, Color::WHITE, false, Color::BLACK};
    Ref<Sprite> IconSprite;
    ColoredLocalizedString MainTextTerm{false, Color::BLACK, false, Rgba("CACACAFF")};
    Position YesButtonPosition = Position::Right;
    bool YesEnabled = true;
    ColoredLocalizedString YesTerm{true, Rgba("325800FF"), true, Rgba("D7FF7CDA")};
    Color YesButtonColor = Rgba("98E800FF");
    Ref<Sprite> YesButtonBkgSprite;
    bool NoEnabled = true;
    ColoredLocalizedString NoTerm{true, Rgba("4F1500FF"), true, Rgba("FFAA7CDA")};
    Color NoButtonColor = Rgba("FF6400FF");
    Ref<Sprite> NoButtonBkgSprite;
    Position BackPressCall = Position::Left;  ///< The button that the back key presses, even if it is hidden.

private:
    /// Eight hexadecimal digits, red first.
    static Color Rgba(std::string_view digits);
};

/// Asks a question and closes with `Boxed(true)` for yes or `Boxed(false)` for no. Its context is a setup, or a boxed
/// text, with which the buttons are as its template has them: no on the left, yes on the right.
class ConfirmationWindowController : public BaseWindowController {
    REFLECTED(ConfirmationWindowController);

public:
    void HandleBackKeyPress() override;

protected:
    virtual void OnLeftClicked() { CloseWindow(Boxed(IsYesOnLeft())); }
    virtual void OnRightClicked() { CloseWindow(Boxed(!IsYesOnLeft())); }

    void PrepareToOpenWindow(const Ref<Object>& context) override;
    void ShowWindow() override;
    void HideWindow() override;

private:
    bool IsYesOnLeft() const;
    void ApplySetup(const ConfirmationWindowSetup& setup);
    void ApplyAnswer(bool yes, Button& button, Text* localize, Text* label, Image* background, Image* icon) const;

    // A label holds its own localized string, so each localize component is the label that shows the term; the
    // labels named after them take its colours.
    Weak<Text> _TitleLocalize;
    Weak<Text> _DescriptionLocalize;
    Weak<Text> _LeftButtonLocalize;
    Weak<Text> _RightButtonLocalize;
    Weak<Text> _TitleText;
    Weak<Text> _DescriptionText;
    Weak<Text> _LeftButtonText;
    Weak<Text> _RightButtonText;
    Weak<Image> _IconImage;
    Weak<Image> _LeftButtonIconImage;
    Weak<Image> _LeftButtonBkgImage;
    Weak<Image> _RightButtonIconImage;
    Weak<Image> _RightButtonBkgImage;
    Weak<Button> _LeftButton;
    Weak<Button> _RightButton;
    Ref<ConfirmationWindowSetup> _currentSetup;
};

}  // namespace Korrin
