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
        : _UseColor(useColor), _Color(color), _UseSecondaryColor(useSecondaryColor), _SecondaryColor(secondaryColor) {}

    bool UseColor() const { return _UseColor; }
    Color GetColor() const { return _Color; }
    bool UseSecondaryColor() const { return _UseSecondaryColor; }
    /// For the outline.
    Color SecondaryColor() const { return _SecondaryColor; }

    /// The localize component takes the term and the label its colours; either may be missing, and both may be one.
    void ApplyTo(Text* localize, Text* label) const;

    bool operator==(const ColoredLocalizedString&) const = default;
    void ReadFrom(const Json& node, Reader& reader);

private:
    bool _UseColor = false;
    Color _Color = Color::WHITE;
    bool _UseSecondaryColor = false;
    Color _SecondaryColor = Color::BLACK;
};

}  // namespace Korrin
