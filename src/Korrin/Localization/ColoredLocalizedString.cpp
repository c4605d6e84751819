#include "Korrin/Localization/ColoredLocalizedString.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"

namespace Korrin {

namespace {

void ReadColor(const Json& node, const std::string& name, bool& use, Color& color, Reader& reader) {
    if (!node[name].IsNull()) {
        CodecOf<Color>().Read(node[name], &color, reader);
        use = true;
    }
    if (!node["Use" + name].IsNull()) CodecOf<bool>().Read(node["Use" + name], &use, reader);
}

}  // namespace

void ColoredLocalizedString::ReadFrom(const Json& node, Reader& reader) {
    LocalizedString::ReadFrom(node, reader);
    if (!node.IsObject()) return;
    ReadColor(node, "Color", _useColor, _color, reader);
    ReadColor(node, "SecondaryColor", _useSecondaryColor, _secondaryColor, reader);
}

void ColoredLocalizedString::ApplyTo(Text* localize, Text* label) const {
    if (localize) localize->SetString(*this);
    if (!label) return;
    if (_useColor) label->SetColor(_color);
    if (_useSecondaryColor) label->SetOutlineColor(_secondaryColor);
}

}  // namespace Korrin
