#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Engine/Math/Color.h"
#include "Korrin/Prelude.h"

namespace Engine {
class Text;
}

namespace Korrin {

/// A localized string that may bring the colours of its label. Content writes its term, or
/// `{Term: Common/Yes, Color: $Cream, SecondaryColor: $Ink}`; giving a colour switches it on.
class ColoredLocalizedString : public LocalizedString {
public:
    ColoredLocalizedString() = default;
    ColoredLocalizedString(bool useColor, Color color, bool useSecondaryColor, Color secondaryColor)
        : _useColor(useColor), _color(color), _useSecondaryColor(useSecondaryColor), _secondaryColor(secondaryColor) {}

    bool UseColor() const { return _useColor; }
    Color GetColor() const { return _color; }
    bool UseSecondaryColor() const { return _useSecondaryColor; }
    /// For the outline.
    Color SecondaryColor() const { return _secondaryColor; }

    /// The localize component takes the term and the label its colours; either may be missing, and both may be one.
    void ApplyTo(Text* localize, Text* label) const;

    bool operator==(const ColoredLocalizedString&) const = default;
    void ReadFrom(const Json& node, Reader& reader);

private:
    bool _useColor = false;
    Color _color = Color::WHITE;
    bool _useSecondaryColor = false;
    Color _secondaryColor = Color::BLACK;
};

}  // namespace Korrin
