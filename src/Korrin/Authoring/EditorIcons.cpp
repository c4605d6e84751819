/*
 * Maps a bundle to its prefix, and a prefixed name back to its bundle and bare name, through the
 * same switch so that both directions agree.
 */
#include "Korrin/Authoring/EditorIcons.h"

#include <stdexcept>

#include "Engine/Reflection/Enum.h"

namespace Korrin {

std::string_view EditorIconsUtils::GetPrefix(EditorIconsBundle editorIconsBundle) {
    switch (editorIconsBundle) {
        case EditorIconsBundle::Inspector: return EDITOR_ICONS_PREFIX;
        case EditorIconsBundle::Custom: return CUSTOM_ICONS_PREFIX;
        case EditorIconsBundle::FontAwesome: return FONT_AWESOME_ICONS_PREFIX;
    }
    // A bundle added without a case ends here, and so does a lookup whose loop reaches it.
    throw std::out_of_range("editorIconsBundle");
}

std::optional<EditorIcon> EditorIconsUtils::TryMatchPrefix(std::string_view name) {
    for (const EditorIconsBundle bundle : EnumValues<EditorIconsBundle>()) {
        const std::string_view prefix = GetPrefix(bundle);
        // "fa_N0Regular" gives FontAwesome and "N0Regular".
        if (name.starts_with(prefix)) return EditorIcon(bundle, std::string(name.substr(prefix.size())));
    }
    return std::nullopt;
}

}  // namespace Korrin
