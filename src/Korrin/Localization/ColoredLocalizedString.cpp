/*
 * Reads a localized string together with its optional colours, and applies them to a label. Each
 * colour has its own switch, and a colour that is off leaves the label's as it is.
 */
#include "Korrin/Localization/ColoredLocalizedString.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"

namespace Korrin {

namespace {

/// The value of `_Name`, or else of `Name` as older content wrote it; null without either.
const Json& Named(const Json& node, const std::string& name) {
    const Json& own = node["_" + name];
    return own.IsNull() ? node[name] : own;
}

void ReadColor(const Json& node, const std::string& name, bool& use, Color& color, Reader& reader) {
    if (const Json& value = Named(node, name); !value.IsNull()) {
        CodecOf<Color>().Read(value, &color, reader);
        use = true;
    }
    // Read after the colour, so that an explicit switch wins: with `Color` given and `UseColor:
    // false`, the colour is stored but stays off.
    if (const Json& value = Named(node, "Use" + name); !value.IsNull()) CodecOf<bool>().Read(value, &use, reader);
}

}  // namespace

void ColoredLocalizedString::ReadFrom(const Json& node, Reader& reader) {
    LocalizedString::ReadFrom(node, reader);
    // A bare term has no colour keys, so the colours and switches keep their values.
    if (!node.IsObject()) return;
    ReadColor(node, "Color", _UseColor, _Color, reader);
    ReadColor(node, "SecondaryColor", _UseSecondaryColor, _SecondaryColor, reader);
}

void ColoredLocalizedString::ApplyTo(Text* localize, Text* label) const {
    if (localize) localize->SetString(*this);
    if (!label) return;
    if (_UseColor) label->SetColor(_Color);
    if (_UseSecondaryColor) label->SetOutlineColor(_SecondaryColor);
}

}  // namespace Korrin
