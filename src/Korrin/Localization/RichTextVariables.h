#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Localization/LocalizedString.h"
#include "Korrin/Core/Debugging/RichText.h"

namespace Korrin {

/// Writes mark-up piece by piece: `RichTextBuilder().BeginBold().AddText(name).EndBold().Export()`.
class RichTextBuilder {
public:
    explicit RichTextBuilder(std::string buffer = {}) : _buffer(std::move(buffer)) {}
    /// Shared by all, and keeps its text until it is reset or exported.
    static RichTextBuilder& CachedBuilder();

    RichTextBuilder& Reset() { return _buffer.clear(), *this; }
    RichTextBuilder& AddText(std::string_view text) { return _buffer += text, *this; }
    RichTextBuilder& BeginBold() { return AddText("<b>"); }
    RichTextBuilder& EndBold() { return AddText("</b>"); }
    RichTextBuilder& BeginColor(std::string_view hex) { return AddText("<color=#").AddText(hex).AddText(">"); }
    RichTextBuilder& BeginColorRGB(Color color);
    RichTextBuilder& BeginColorRGBA(Color color);
    RichTextBuilder& EndColor() { return AddText("</color>"); }
    // Each sprite comes after a blank.
    RichTextBuilder& AddTextSprite(std::string_view name);
    RichTextBuilder& AddTextHexColoredSprite(std::string_view name, std::string_view hex);
    RichTextBuilder& AddTextColoredRGBSprite(std::string_view name, Color color);
    RichTextBuilder& AddTextColoredRGBASprite(std::string_view name, Color color);
    std::string Export(bool clear = true) { return clear ? std::exchange(_buffer, {}) : _buffer; }

private:
    std::string _buffer;
};

/// A text that the labels which show it follow.
class RuntimeStringVariable final : public IStringVariable {
public:
    explicit RuntimeStringVariable(std::string value = {}) : _value(std::move(value)) {}

    const std::string& Value() const { return _value; }
    void SetValue(std::string value);
    void SendValueChangedEvent() { ValueChanged.Dispatch(*this); }
    FormatArgument SourceValue() const override { return _value; }
    std::string ToString() const override { return _value; }

private:
    std::string _value;
};

/// Decorates a text.
class ARichTextModifier : public Object {
    REFLECTED(ARichTextModifier);

public:
    virtual std::string_view Name() const = 0;
    virtual RichText Apply(const std::string& text) const = 0;
};

using RichTextModifiers = std::vector<Ref<ARichTextModifier>>;

/// Colours it.
class ColorRichTextModifier final : public ARichTextModifier {
    REFLECTED(ColorRichTextModifier);

public:
    std::string_view Name() const override { return "Color"; }
    RichText Apply(const std::string& text) const override;

private:
    Color _Color = Color::WHITE;
};

/// Puts something before and after it.
class PrefixSuffixRichTextModifier final : public ARichTextModifier {
    REFLECTED(PrefixSuffixRichTextModifier);

public:
    std::string_view Name() const override { return "Prefix and Suffix"; }
    RichText Apply(const std::string& text) const override { return _Prefix + text + _Suffix; }

private:
    std::string _Prefix;
    std::string _Suffix;
};

/// Scales it.
class SizeRichTextModifier final : public ARichTextModifier {
    REFLECTED(SizeRichTextModifier);

public:
    std::string_view Name() const override { return "Size"; }
    RichText Apply(const std::string& text) const override;

private:
    float _SizeMultiplier = 1;
};

/// Styles it: `!StyleRichTextModifier [Bold, UpperCase]`. The styles apply in the order of their declaration.
class StyleRichTextModifier final : public ARichTextModifier {
    REFLECTED(StyleRichTextModifier);

public:
    enum class FontStyle { Bold, Italic, Underline, LowerCase, UpperCase, Strikethrough };

    std::string_view Name() const override { return "Style"; }
    RichText Apply(const std::string& text) const override;

private:
    std::vector<FontStyle> _FontStyle;
};

/// Another variable, as text that has been through some modifiers.
class RichTextVariable final : public IStringVariable {
public:
    /// Without a variable it stands for the empty text.
    RichTextVariable() = default;
    RichTextVariable(Ref<IStringVariable> variable, RichTextModifiers modifiers);

    const Ref<IStringVariable>& Variable() const { return _variable; }
    FormatArgument SourceValue() const override;

    RichTextModifiers Modifiers;

private:
    Ref<IStringVariable> _variable;
};

}  // namespace Korrin
