#pragma once

#include <any>
#include <concepts>

#include "Korrin/Authoring/EditorIcons.h"
#include "Korrin/Prelude.h"

namespace Korrin {

// What a type or member tells the authoring tools about itself. The running game reads none of it.

/// Takes part in a reload of the code; a lower order goes first.
struct DomainReloadHelperAttribute {
    DomainReloadHelperAttribute() = default;
    explicit DomainReloadHelperAttribute(int order) : Order(order) {}

    int Order = 0;
};

/// A static value that a reload resets: to the value given, to a new instance of its type, or else to its default.
struct ClearOnReloadAttribute : DomainReloadHelperAttribute {
    ClearOnReloadAttribute() = default;
    explicit ClearOnReloadAttribute(int order) : DomainReloadHelperAttribute(order) {}
    explicit ClearOnReloadAttribute(std::same_as<bool> auto assignNewTypeInstance)
        : AssignNewTypeInstance(assignNewTypeInstance) {}
    /// Any value but a number, which is an order, or a flag.
    template <class T>
        requires(!std::integral<T>)
    explicit ClearOnReloadAttribute(T valueToAssign) : ValueToAssign(std::move(valueToAssign)) {}

    std::any ValueToAssign;
    bool AssignNewTypeInstance = false;
};

/// A function that a reload calls.
struct ExecuteOnReloadAttribute : DomainReloadHelperAttribute {
    using DomainReloadHelperAttribute::DomainReloadHelperAttribute;
};

/// Lists a global object in the management window, under its panel path and with its icon.
struct DynamicManagementGlobalObjectAttribute {
    DynamicManagementGlobalObjectAttribute(std::string panelPath, std::string iconName, int priority)
        : PanelPath(std::move(panelPath)), IconName(std::move(iconName)), Priority(priority) {}
    DynamicManagementGlobalObjectAttribute(std::string panelPath, EditorIconsBundle bundle, std::string iconName,
                                           int priority)
        : PanelPath(std::move(panelPath)), IconName(std::move(iconName)), IconBundle(bundle), Priority(priority) {}
    /// An icon of the icon font, by the name of its value.
    DynamicManagementGlobalObjectAttribute(std::string panelPath, FontAwesomeEditorIconType iconType, int priority)
        : DynamicManagementGlobalObjectAttribute(std::move(panelPath), EditorIconsBundle::FontAwesome,
                                                 std::move(iconType.Name), priority) {}

    /// The icon that the tools draw.
    EditorIcon Icon() const { return IconBundle ? EditorIcon(*IconBundle, IconName) : EditorIcon(IconName); }

    std::string PanelPath;
    std::string IconName;
    std::optional<EditorIconsBundle> IconBundle;
    int Priority = 0;
};

/// Offers to open the value in the management window.
struct ShowOpenInManagementAttribute {
    std::string ShowIf;
};

/// An asset that the tools make when there is none.
struct CreateIfMissingAttribute {
    std::string AssetPath, AssetName;
};

/// A number that is a layer.
struct LayerFieldAttribute {};

// The cheats panel's annotations of debug values, in a build that has the panel (every build, unless it is built
// with -DCHEATS_ENABLED=0).
#ifndef CHEATS_ENABLED
#define CHEATS_ENABLED 1
#endif
#if CHEATS_ENABLED
/// The limits of a debug value.
struct NumberRangeAttribute {
    double Min = 0, Max = 0;
};

/// The step of a debug value.
struct IncrementAttribute {
    double Increment = 0;
};

/// The place of a debug value or method in its list.
struct SortAttribute {
    int SortPriority = 0;
};
#endif

// The annotations of asset references.
inline namespace AssetReferences {

/// Restricts the assets offered for a reference to those of the named type.
struct AssetReferenceTypeConstraintAttribute {
    std::string Type;
};

/// A reference that takes over the asset of an older field.
struct MigrateAssetReferenceFromAttribute {
    std::string SourceFieldName;
};

/// A reference that takes over the path in an older field.
struct MigrateAssetReferenceFromPathStringAttribute {
    std::string PathSourceFieldName;
};

/// Marks an object that migrates its asset references itself.
class IHasCustomAssetMigrationMethod : public virtual Object {};

}  // namespace AssetReferences

/// Whether imported text replaces a value or fills it.
enum class ImportMethod { Overwrite, Populate };

/// A field that can be imported and exported as text:
/// `FIELD(_Rows).With(TSVImportExportAttribute(ImportMethod::Populate))`. The editor's drawer reads these settings; the
/// game does not.
struct AImportExportAttribute : Attribute {
    AImportExportAttribute() = default;
    explicit AImportExportAttribute(Korrin::ImportMethod importMethod) : ImportMethod(importMethod) {}
    AImportExportAttribute(float textAreaLines, bool hideOriginalField, Korrin::ImportMethod importMethod)
        : TextAreaLines(textAreaLines), HideOriginalField(hideOriginalField), ImportMethod(importMethod) {}

    float TextAreaLines = 20;  ///< The text box's height, in lines.
    bool HideOriginalField = false;
    bool Expanded = false;
    Korrin::ImportMethod ImportMethod = Korrin::ImportMethod::Overwrite;
};

/// As a table.
struct TSVImportExportAttribute : AImportExportAttribute {
    using AImportExportAttribute::AImportExportAttribute;
};

/// As JSON.
struct JsonImportExportAttribute : AImportExportAttribute {
    JsonImportExportAttribute() = default;
    explicit JsonImportExportAttribute(Korrin::ImportMethod importMethod) : AImportExportAttribute(importMethod) {}
    JsonImportExportAttribute(const Type* jsonType, float textAreaLines, bool hideOriginalField,
                              Korrin::ImportMethod importMethod)
        : AImportExportAttribute(textAreaLines, hideOriginalField, importMethod), JsonType(jsonType) {}

    const Type* JsonType = nullptr;  ///< Null: the field's own.
};

}  // namespace Korrin
