/*
 * Turns plain text into rich-text mark-up. RichTextBuilder appends tags to a buffer, a modifier
 * wraps one text and returns the result, and RichTextVariable sends the text of another variable
 * through its list of modifiers whenever its value is read. Because the decorated text is not
 * stored, a change of source or modifiers shows at the next read. Change events of the source are
 * passed on, so whatever listens to the wrapper follows the source too.
 */
#include "Korrin/Localization/RichTextVariables.h"

#include <algorithm>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(ARichTextModifier, Object) {}

REFLECT(ColorRichTextModifier, ARichTextModifier) {
    type.Shorthand("Color");
    FIELD(_Color);
}

REFLECT(PrefixSuffixRichTextModifier, ARichTextModifier) {
    FIELD(_Prefix);
    FIELD(_Suffix);
}

REFLECT(SizeRichTextModifier, ARichTextModifier) {
    type.Shorthand("SizeMultiplier");
    FIELD(_SizeMultiplier);
}

REFLECT(StyleRichTextModifier, ARichTextModifier) {
    // The shorthand lets the one field be written straight after the type, as in [Bold,
    // UpperCase].
    type.Shorthand("FontStyle");
    FIELD(_FontStyle);
}

namespace {

/// The one builder that callers share.
struct SharedBuilder {
    SharedBuilder() {
        std::string buffer;
        buffer.reserve(40);
        Builder = RichTextBuilder(std::move(buffer));
    }

    RichTextBuilder Builder;
};

EngineLocal<SharedBuilder> shared;

// Drops the first character of the hex form and keeps the six digits after it, because BeginColor
// and the sprite tags write the # themselves.
std::string Rgb(Color color) {
    return color.ToHex().substr(1, 6);
}

// Alpha is the top byte of the packed colour, padded to two digits: 10 becomes 0A, so the length
// stays the same.
std::string Rgba(Color color) {
    return fmt::format("{}{:02X}", Rgb(color), color.ToRgba8() >> 24);
}

}  // namespace

RichTextBuilder& RichTextBuilder::CachedBuilder() {
    return shared->Builder;
}

RichTextBuilder& RichTextBuilder::BeginColorRGB(Color color) {
    return BeginColor(Rgb(color));
}

RichTextBuilder& RichTextBuilder::BeginColorRGBA(Color color) {
    return BeginColor(Rgba(color));
}

RichTextBuilder& RichTextBuilder::AddTextSprite(std::string_view name) {
    return AddText(fmt::format(" <sprite name=\"{}\">", name));
}

RichTextBuilder& RichTextBuilder::AddTextHexColoredSprite(std::string_view name, std::string_view hex) {
    return AddText(fmt::format(" <sprite name=\"{}\" color=#{}>", name, hex));
}

RichTextBuilder& RichTextBuilder::AddTextColoredRGBSprite(std::string_view name, Color color) {
    return AddTextHexColoredSprite(name, Rgb(color));
}

RichTextBuilder& RichTextBuilder::AddTextColoredRGBASprite(std::string_view name, Color color) {
    return AddTextHexColoredSprite(name, Rgba(color));
}

// An equal value raises no event. Otherwise the value is stored first, so listeners already read
// the new one.
void RuntimeStringVariable::SetValue(std::string value) {
    if (value == _value) return;
    _value = std::move(value);
    SendValueChangedEvent();
}

// Uses a builder of its own, so a text begun in the shared one is left alone.
RichText ColorRichTextModifier::Apply(const std::string& text) const {
    return RichTextBuilder().BeginColorRGBA(_Color).AddText(text).EndColor().Export();
}

// A multiplier of 1.5 gives <size=150%>.
RichText SizeRichTextModifier::Apply(const std::string& text) const {
    // Written with a point whatever the player's language: the markup reads no other decimal mark, and a comma would
    // leave the text at its own size.
    return fmt::format("<size={:g}%>{}</size>", _SizeMultiplier * 100, text);
}

// The order of these checks counts, not that of the authored list: with both LowerCase and
// UpperCase, upper case wins.
RichText StyleRichTextModifier::Apply(const std::string& text) const {
    const auto has = [this](FontStyle style) { return std::ranges::count(_FontStyle, style) > 0; };
    std::string styled = text;
    if (has(FontStyle::Bold)) styled = HT::Bold(styled);
    if (has(FontStyle::Italic)) styled = HT::Italic(styled);
    if (has(FontStyle::Underline)) styled = HT::Underline(styled);
    if (has(FontStyle::LowerCase)) styled = Strings::ToLower(styled);
    if (has(FontStyle::UpperCase)) styled = Strings::ToUpper(styled);
    if (has(FontStyle::Strikethrough)) styled = HT::Strikethrough(styled);
    return styled;
}

// The variable must not be null here, as its event is subscribed to at once. Listeners get this
// wrapper as the sender, not the source.
RichTextVariable::RichTextVariable(Ref<IStringVariable> variable, RichTextModifiers modifiers)
    : Modifiers(std::move(modifiers)), _variable(std::move(variable)) {
    _variable->ValueChanged.AddListener(this, [this] { ValueChanged.Dispatch(*this); });
}

// Each modifier works on the output of the one before, so the first ends up innermost: a prefix
// listed before a colour is coloured too. The result is text even when the source holds a number.
FormatArgument RichTextVariable::SourceValue() const {
    std::string text = _variable ? _variable->SourceValue().ToString() : std::string();
    for (const Ref<ARichTextModifier>& modifier : Modifiers) text = modifier->Apply(text);
    return text;
}

}  // namespace Korrin
