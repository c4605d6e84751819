/*
 * Keeps what a label shows and hands it to a TextLayout that is made only when asked for. Changes
 * that affect shaping go through Invalidate, which drops the layout; Shaped builds it again on the
 * next query, and GetLayout sets it into the rectangle. A new rectangle alone clears only
 * _arranged, so the shaped glyphs are kept. A localized string reaches _Text through signals while
 * it is followed, and is read on demand otherwise.
 */
#include "Engine/Text/Text.h"

#include "Engine/Localization/Localization.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Text/TextLayout.h"
#include "Engine/Text/TextMesh.h"

namespace Engine {

REFLECT(Text, Graphic) {
    FIELD(_Text);
    FIELD(_String);
    FIELD(_Style);
    FIELD(_Font);
    FIELD(_Size);
    FIELD(_OutlineColor);
    FIELD(_Alignment);
    FIELD(_Wrap);
    FIELD(_Overflow);
    FIELD(_RichText);
}

Text::Text() {
    _RaycastTarget = false;
}

// Defined here because the header only declares TextLayout, and unique_ptr needs the complete type
// to delete it.
Text::~Text() = default;

// While the string is followed, RefreshString keeps _Text current. Otherwise no signal arrives, so
// the string is evaluated on each call; that is why _Text is mutable.
const std::string& Text::GetText() const {
    if (!_followsString && !_String.IsEmpty()) _Text = _String.ToString();
    return _Text;
}

std::string Text::PlainText() const {
    return _RichText ? Markup::Parse(GetText(), FontSize()).Plain : GetText();
}

void Text::SetText(std::string text) {
    if (!_String.IsEmpty()) {
        // Must come before _String is emptied: FollowString finds the listeners to remove through
        // the string's variables.
        FollowString(false);
        _String = {};
        // Show returns early when the text is the same, so the layout is dropped here in any case.
        Invalidate();
    }
    Show(std::move(text));
}

void Text::SetString(LocalizedString string) {
    FollowString(false);
    _String = std::move(string);
    // An empty string has nothing to follow: its fallback is shown as fixed text, and
    // RefreshString then returns at once.
    if (_String.IsEmpty()) Show(_String.Fallback().value_or(""));
    RefreshString();
    StringSetSignal.Dispatch();
}

void Text::RefreshString() {
    if (_String.IsEmpty()) return;
    // An inactive label connects no signals. OnEnable calls this again, and until then GetText
    // evaluates the string itself.
    if (!IsActiveAndEnabled()) return Invalidate();
    FollowString(true);
    Show(_String.ToString());
}

const TextStyle& Text::Style() const {
    return _Style ? *_Style : TextStyle::Default();
}

void Text::SetStyle(Ref<TextStyle> style) {
    _Style = std::move(style);
    Invalidate();
}

void Text::SetFont(Ref<Font> font) {
    _Font = std::move(font);
    Invalidate();
}

Font& Text::CurrentFont() const {
    if (_Font) return *_Font;
    return Style().Face ? *Style().Face : Font::Default();
}

float Text::FontSize() const {
    return _Size ? *_Size : Style().Size;
}

void Text::SetFontSize(float size) {
    // An unset _Size differs from any number, so the first call invalidates even if it repeats the
    // style's size.
    if (std::exchange(_Size, size) != size) Invalidate();
}

Color Text::OutlineColor() const {
    return _OutlineColor.value_or(Style().OutlineColor);
}

void Text::SetAlignment(Anchor alignment) {
    if (std::exchange(_Alignment, alignment) != alignment) Invalidate();
}

void Text::SetWrap(bool wrap) {
    if (std::exchange(_Wrap, wrap) != wrap) Invalidate();
}

void Text::SetOverflow(TextOverflow overflow) {
    if (std::exchange(_Overflow, overflow) != overflow) Invalidate();
}

void Text::SetRichText(bool rich) {
    if (std::exchange(_RichText, rich) != rich) Invalidate();
}

float Text::PreferredSize(Axis axis) {
    // A width of 0 means no limit. The horizontal size therefore does not depend on the present
    // rectangle, while the height does if the text wraps.
    const float width = axis == VERTICAL && _Wrap ? GetRect().width : 0;
    return Shaped().Measure(FontSize(), width, _Overflow)[axis];
}

const TextLayout& Text::GetLayout() {
    const Rect area = GetRect();
    TextLayout& layout = Shaped();
    // Invalidate clears _arranged along with the layout, so a newly shaped one cannot be returned
    // without being arranged.
    if (!std::exchange(_arranged, true)) layout.Arrange({area, FontSize(), _Alignment, _Wrap, _Overflow});
    return layout;
}

std::optional<Rect> Text::InkScreenRect() {
    std::optional<Rect> ink;
    for (const TextLayout::Placed& glyph : GetLayout().Glyphs()) {
        ink = ink ? ink->Union(glyph.Cell) : glyph.Cell;
    }
    if (!ink) return std::nullopt;
    return GetRectTransform().ScreenRectOf(*ink);
}

bool Text::IsCut() {
    // A pixel of slack, for the rounding of a centred line.
    constexpr float SLACK = 1;
    const TextLayout& layout = GetLayout();
    if (layout.IsTooLarge()) return true;
    const std::optional<Rect> ink = InkScreenRect();
    if (!ink) return false;
    const Rect screen = Rect::FromMinMax({}, Vector2(Screen::Size()));
    if (ink->x < screen.x - SLACK || ink->XMax() > screen.XMax() + SLACK || ink->y < screen.y - SLACK ||
        ink->YMax() > screen.YMax() + SLACK)
        return true;
    const Rect own = GetRectTransform().ScreenRect();
    // Only the sides count here. With a rectangle from 100 to 300, ink that ends at 300.8 passes
    // and ink that ends at 301.5 is cut.
    return ink->x < own.x - SLACK || ink->XMax() > own.XMax() + SLACK;
}

std::optional<std::string> Text::LinkAt(Vector2 screenPoint) {
    const auto point = GetRectTransform().ScreenToLocal(screenPoint);
    if (!point) return std::nullopt;
    const TextLayout& layout = GetLayout();
    for (const TextLayout::Placed& glyph : layout.Glyphs()) {
        // Cells span the whole line height and advance, so the space between letters can be hit
        // too. The first cell under the point decides, even if it has no link.
        if (glyph.Cell.Contains(*point)) return layout.FormatOf(glyph).Link;
    }
    return std::nullopt;
}

Rect Text::CaretRect(size_t byte) {
    return GetLayout().CaretRect(byte);
}

void Text::OnEnable() {
    // Needed besides RefreshString, which does nothing for a plain text and leaves the layout
    // alone if the string reads the same as before.
    Invalidate();
    RefreshString();
}

void Text::OnDisable() {
    FollowString(false);
    Layout::MarkDirty(Owner());
}

void Text::OnRectChanged() {
    _arranged = false;
    SetVerticesDirty();
}

void Text::PopulateMesh(UIMesh& mesh) {
    BuildTextMesh(mesh, GetLayout(), Style(), {GetColor(), OutlineColor(), _maxVisibleCharacters, _cornerColors});
}

Color Text::DefaultColor() const {
    return Style().FaceColor;
}

TextLayout& Text::Shaped() {
    if (_layout) return *_layout;
    // Tags such as <size=30> are measured by the font size while parsing, so a new size needs a
    // new layout and not just a new arrangement.
    Markup markup = _RichText ? Markup::Parse(GetText(), FontSize()) : Markup::Literal(GetText());
    _layout = std::make_unique<TextLayout>(std::move(markup), Style(), _Font.Get());
    return *_layout;
}

void Text::Show(std::string text) {
    if (text == _Text) return;
    _Text = std::move(text);
    Invalidate();
}

void Text::Invalidate() {
    _layout.reset();
    OnRectChanged();
    Layout::MarkDirty(Owner());
}

// To disconnect, call it while _String still holds the variables that were connected.
void Text::FollowString(bool follow) {
    const auto connect = [&](auto& signal) {
        if (follow) return signal.AddListener(this, &Text::RefreshString);
        signal.RemoveListener(this, &Text::RefreshString);
    };
    // The locale is connected only when the state changes, but the variables are gone through on
    // every call, since SetVariable may have brought in a new source.
    if (std::exchange(_followsString, follow) != follow) connect(Localization::LocaleChangedSignal());
    for (const LocalizedString::Variable& variable : _String.Variables()) {
        if (variable.Source) connect(variable.Source->ValueChanged);
    }
}

}  // namespace Engine
