#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

enum class EditorIconsBundle { Inspector, Custom, FontAwesome };

/// An icon of the icon font, by its name there, such as "N0Regular".
struct FontAwesomeEditorIconType {
    std::string Name;
};

/// An icon of the authoring tools.
struct EditorIcon {
    EditorIcon() = default;
    explicit EditorIcon(std::string iconName) : IconName(std::move(iconName)) {}
    EditorIcon(EditorIconsBundle bundle, std::string iconName) : Bundle(bundle), IconName(std::move(iconName)) {}
    EditorIcon(FontAwesomeEditorIconType icon) : EditorIcon(EditorIconsBundle::FontAwesome, std::move(icon.Name)) {}

    bool operator==(const EditorIcon&) const = default;

    std::optional<EditorIconsBundle> Bundle;
    std::string IconName;
};

/// Icon names that begin with the prefix of their bundle.
namespace EditorIconsUtils {

inline constexpr std::string_view EDITOR_ICONS_PREFIX = "ei_";
inline constexpr std::string_view CUSTOM_ICONS_PREFIX = "cn_";
inline constexpr std::string_view FONT_AWESOME_ICONS_PREFIX = "fa_";

std::string_view GetPrefix(EditorIconsBundle editorIconsBundle);
std::optional<EditorIcon> TryMatchPrefix(std::string_view name);

}  // namespace EditorIconsUtils

}  // namespace Korrin
