#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Localization/LocalizedString.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Layout.h"

namespace Engine {

class Font;
class TextLayout;
class TextStyle;

/// What a text does when it is too large for its rectangle, once it has wrapped.
enum class TextOverflow { Shrink, Ellipsis, Overflow };

/// A label. It shows a plain text, or a localized string that follows the language and the string's variables.
/// It understands <b> <i> <u> <s> <color=#rgb> <size=120%> <sprite name="Coin"> <link="id"> and <br>.
class Text : public Graphic, public ILayoutContent {
    REFLECTED(Text);

public:
    Text();
    ~Text() override;

    /// With its tags.
    const std::string& GetText() const;
    /// Without its tags.
    std::string PlainText() const;
    /// Takes the place of a localized string.
    void SetText(std::string text);

    const LocalizedString& GetString() const { return _String; }
    void SetString(LocalizedString string);
    /// Sets a variable of the localized string; without `refresh` it shows from the next refresh on.
    template <class Value>
    void SetVariable(std::string_view name, const Value& value, bool refresh = true) {
        _String.Set(name, value);
        if (!refresh) return;
        RefreshString();
        StringSetSignal.Dispatch();
    }
    void RefreshString();

    const TextStyle& Style() const;
    void SetStyle(Ref<TextStyle> style);
    /// In place of the style's font; null goes back to that.
    void SetFont(Ref<Font> font);
    /// The font that it draws with.
    Font& CurrentFont() const;
    /// Before any shrinking.
    float FontSize() const;
    void SetFontSize(float size);
    Color OutlineColor() const;
    void SetOutlineColor(Color color) { Change(_OutlineColor, color); }
    /// Multiply each letter's colour: top left, top right, bottom left, bottom right.
    const std::array<Color, 4>& CornerColors() const { return _cornerColors; }
    void SetCornerColors(const std::array<Color, 4>& colors) { Change(_cornerColors, colors); }
    Anchor Alignment() const { return _Alignment; }
    void SetAlignment(Anchor alignment);
    void SetWrap(bool wrap);
    void SetOverflow(TextOverflow overflow);
    /// When off, tags are shown as they are written: for what players type.
    void SetRichText(bool rich);
    /// Shows only the first characters, where they will stand once all are shown; negative for all.
    void SetMaxVisibleCharacters(int count) { Change(_maxVisibleCharacters, count); }

    /// The width without wrapping; the height at the rectangle's width.
    float PreferredSize(Axis axis) override;
    /// Where every glyph stands, in the object's own space.
    const TextLayout& GetLayout();
    /// The box around the lines that it shows, in screen pixels; nothing when it shows none. Its rectangle may be much
    /// larger: this is what something laid over it would hide.
    std::optional<Rect> InkScreenRect();
    /// Whether some of it cannot be read: its letters leave the rectangle's width or the screen, even at the
    /// smallest shrink, or a line was cut short with an ellipsis.
    bool IsCut();
    /// The id of the link under a screen point.
    std::optional<std::string> LinkAt(Vector2 screenPoint);
    /// The upright line, without width, before that byte of the plain text.
    Rect CaretRect(size_t byte);

    /// The localized string, or one of its variables, was set.
    Signal<> StringSetSignal;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectChanged() override;
    void PopulateMesh(UIMesh& mesh) override;
    Color DefaultColor() const override;

private:
    TextLayout& Shaped();
    void Show(std::string text);
    void Invalidate();
    void FollowString(bool follow);

    mutable std::string _Text;
    LocalizedString _String;
    Ref<TextStyle> _Style;
    Ref<Font> _Font;
    std::optional<float> _Size;
    std::optional<Color> _OutlineColor;
    Anchor _Alignment = Anchor::Center;
    bool _Wrap = true;
    TextOverflow _Overflow = TextOverflow::Shrink;
    bool _RichText = true;

    std::unique_ptr<TextLayout> _layout;
    std::array<Color, 4> _cornerColors{Color::WHITE, Color::WHITE, Color::WHITE, Color::WHITE};
    int _maxVisibleCharacters = -1;
    bool _arranged = false;
    bool _followsString = false;
};

}  // namespace Engine
