#pragma once

#include "Korrin/Localization/ColoredLocalizedString.h"
#include "Korrin/View/Windows/BaseWindowController.h"

namespace Engine {
class Button;
class Image;
class Sprite;
}  // namespace Engine

namespace Korrin {
inline namespace View {
inline namespace Window {
inline namespace Util {

/// What a confirmation window asks, and how its two answers look.
class ConfirmationWindowSetup final : public Asset {
    REFLECTED(ConfirmationWindowSetup);

public:
    enum class Position { Left, Right };

    const ColoredLocalizedString& TitleTerm() const { return _TitleTerm; }
    /// Its variables may be set before the window opens.
    ColoredLocalizedString& TitleTerm() { return _TitleTerm; }
    const Ref<Sprite>& IconSprite() const { return _IconSprite; }
    const ColoredLocalizedString& MainTextTerm() const { return _MainTextTerm; }
    /// Its variables may be set before the window opens.
    ColoredLocalizedString& MainTextTerm() { return _MainTextTerm; }
    Position YesButtonPosition() const { return _YesButtonPosition; }
    bool YesEnabled() const { return _YesEnabled; }
    const ColoredLocalizedString& YesTerm() const { return _YesTerm; }
    /// Its variables may be set before the window opens.
    ColoredLocalizedString& YesTerm() { return _YesTerm; }
    Color YesButtonColor() const { return _YesButtonColor; }
    const Ref<Sprite>& YesButtonBkgSprite() const { return _YesButtonBkgSprite; }
    bool NoEnabled() const { return _NoEnabled; }
    const ColoredLocalizedString& NoTerm() const { return _NoTerm; }
    /// Its variables may be set before the window opens.
    ColoredLocalizedString& NoTerm() { return _NoTerm; }
    Color NoButtonColor() const { return _NoButtonColor; }
    const Ref<Sprite>& NoButtonBkgSprite() const { return _NoButtonBkgSprite; }
    Position BackPressCall() const { return _BackPressCall; }

private:
    ColoredLocalizedString _TitleTerm{false, Color::WHITE, false, Color::BLACK};
    Ref<Sprite> _IconSprite;
    ColoredLocalizedString _MainTextTerm{false, Color::BLACK, false, Rgba("CACACAFF")};
    Position _YesButtonPosition = Position::Right;
    bool _YesEnabled = true;
    ColoredLocalizedString _YesTerm{true, Rgba("325800FF"), true, Rgba("D7FF7CDA")};
    Color _YesButtonColor = Rgba("98E800FF");
    Ref<Sprite> _YesButtonBkgSprite;
    bool _NoEnabled = true;
    ColoredLocalizedString _NoTerm{true, Rgba("4F1500FF"), true, Rgba("FFAA7CDA")};
    Color _NoButtonColor = Rgba("FF6400FF");
    Ref<Sprite> _NoButtonBkgSprite;
    Position _BackPressCall = Position::Left;  ///< The button that the back key presses, even if it is hidden.

    /// Eight hexadecimal digits, red first.
    static Color Rgba(std::string_view digits);
};

/// Asks a question and closes with `Boxed(true)` for yes or `Boxed(false)` for no. Its context is a setup, or a boxed
/// text, with which the buttons are as its template has them: no on the left, yes on the right.
class ConfirmationWindowController : public BaseWindowController {
    REFLECTED(ConfirmationWindowController);

public:
    void PrepareToOpenWindow(const Ref<Object>& context) override;
    void HandleBackKeyPress() override;
    void HideWindow() override;
    void ShowWindow() override;

protected:
    virtual void OnLeftClicked() { CloseWindow(Boxed(IsYesOnLeft())); }
    virtual void OnRightClicked() { CloseWindow(Boxed(!IsYesOnLeft())); }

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

}  // namespace Util
}  // namespace Window
}  // namespace View
}  // namespace Korrin
