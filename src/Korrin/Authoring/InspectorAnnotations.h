#pragma once

#include <any>

#include "Engine/Math/Color.h"
#include "Korrin/Authoring/EditorIcons.h"
#include "Korrin/Prelude.h"

namespace Korrin {
inline namespace External {
inline namespace InspectorExtensions {

// How an inspector should show a field. These are plain records, written with designated initializers or, for the few
// whose constructors set more than the fields they are given, with those; the running game reads none of them. A
// getter, condition or callback is the name of a member of the annotated object.

// Markers.
struct ApplyToDictionaryKeysAttribute {};
struct ApplyToDictionaryValuesAttribute {};
struct DisableEnumFlagsDrawerAttribute {};
struct ListItemChanceAttribute {};
struct OnSceneGUIAttribute {};
struct PasswordFieldAttribute {};
struct ReadOnlyListElementsAttribute {};
struct RichTextLabelAttribute {};
struct ShowOpenURLAttribute {};
struct SortingLayerAttribute {};

/// A coloured strip beside a field.
struct ColoredRectAttribute {
    enum class Side { Left, Right, Top, Bottom };

    Engine::Color Color;
    std::string GetColor;
    Side Mode = Side::Top;
    float Width = 0, Height = 0, SpaceBefore = 0, SpaceAfter = 0;
};

/// A list of the assets that pass its filters.
struct EnhancedAssetListAttribute {
    std::string AssetNamePrefix, CustomFilterMethod, LayerNames, Path, Tags;
    bool AutoPopulate = false, ShowInlineEditor = false;
};

/// What the groups of fields share.
struct InspectorGroup {
    void CombineValuesWith(const InspectorGroup& other);
    bool HasColorDefined() const { return Color.has_value(); }

    std::string GroupName;
    float Order = 0;
    std::string UseIf;
    float SpaceBefore = 0, SpaceAfter = 0;
    Engine::Color DefaultColor;
    std::optional<std::string> Color;  ///< A getter.
};

/// Fields in a box.
struct EnhancedBoxGroupAttribute {
    enum class LabelAlignment { Left, Center, Right };

    /// Merges another declaration of the same group.
    void CombineValuesWith(const EnhancedBoxGroupAttribute& other);

    InspectorGroup Group;
    bool ShowLabel = true, CenterLabel = false;
    LabelAlignment Alignment = LabelAlignment::Left;
};

/// Fields that fold away.
struct EnhancedFoldoutGroupAttribute {
    /// "_DefaultFoldoutGroup", folded, first.
    EnhancedFoldoutGroupAttribute() : Expanded(false) {}
    EnhancedFoldoutGroupAttribute(std::string group, bool expanded, float order = 0)
        : Group{.GroupName = std::move(group), .Order = order}, Expanded(expanded) {}
    /// With a colour of its own.
    EnhancedFoldoutGroupAttribute(std::string group, Engine::Color color, bool expanded, float order = 0)
        : Group{.GroupName = std::move(group), .Order = order, .DefaultColor = color}, Expanded(expanded) {}
    /// With its colour from a getter. A written name must not pass for the expanded flag.
    EnhancedFoldoutGroupAttribute(std::string group, std::string getColor, bool expanded, float order = 0)
        : Group{.GroupName = std::move(group), .Order = order, .Color = std::move(getColor)}, Expanded(expanded) {}
    /// A null name is no getter: the group keeps the colours of its other declarations.
    EnhancedFoldoutGroupAttribute(std::string group, const char* getColor, bool expanded, float order = 0)
        : Group{.GroupName = std::move(group),
                .Order = order,
                .Color = getColor ? std::optional<std::string>(getColor) : std::nullopt},
          Expanded(expanded) {}

    /// Merges another declaration of the same group.
    void CombineValuesWith(const EnhancedFoldoutGroupAttribute& other);

    InspectorGroup Group{.GroupName = "_DefaultFoldoutGroup"};
    std::optional<bool> Expanded;
    bool Bold = false;
};

/// A map as two columns.
struct EnhancedDictionaryAttribute {
    enum class Display { OneLine, Foldout, CollapsedFoldout, ExpandedFoldout };

    std::string KeyLabel = "Key", ValueLabel = "Value";
    Display DisplayMode = Display::OneLine;
    bool IsReadOnly = false;
    float KeyColumnWidth = 130;
    std::string OnTitleBarGUI, CustomKeyDrawer, CustomValueDrawer;
    std::optional<bool> Expanded;

    bool ExpandedHasValue() const { return Expanded.has_value(); }
};

/// The fields of a referenced object, in place.
struct EnhancedInlineEditorAttribute {
    enum class ObjectField { Shown, Hidden, ShowIfNull };
    enum class Label { ShowIfObjectFieldVisible, Shown, Hidden };

    std::optional<bool> Expanded;
    float MaxHeight = 0;
    bool HideFrame = false, ReadOnlyContent = false;
    ObjectField ObjectFieldVisibility = ObjectField::Shown;
    Label LabelVisibility = Label::ShowIfObjectFieldVisible;
    int ContentIndent = 0;
    std::string Condition;
    Engine::Color DefaultColor;
    std::optional<std::string> Color;

    bool HasDefinedExpanded() const { return Expanded.has_value(); }
    bool HasColorDefined() const { return Color.has_value(); }
};

/// Another label, with a picture.
struct EnhancedLabelTextAttribute {
    std::string Text;
    bool NicifyText = false;
    std::string Texture;
};

/// A picker of objects.
struct EnhancedObjectDrawerAttribute {
    std::string ElementCondition, PreferredTypeGetter;
    bool PreferCurrentType = true;
};

/// A picture of the value.
struct EnhancedPreviewFieldAttribute {
    enum class Side { Right, Left };

    float Height = 60;
    Side Alignment = Side::Right;
    bool UseSceneObject = true;
};

/// A column of a table.
struct EnhancedTableColumnAttribute {
    std::string DisplayName;
    std::optional<int> Width, MinWidth;
    std::optional<bool> PreserveWidth;
    bool Resizable = !Width;

    bool HasWidth() const { return Width.has_value(); }
    bool HasMinWidth() const { return MinWidth.has_value(); }
    bool HasPreserveWidth() const { return PreserveWidth.has_value(); }
};

/// A list as a table.
struct EnhancedTableListAttribute {
    int ScrollViewHeight() const { return std::min(MinScrollViewHeight, MaxScrollViewHeight); }
    void SetScrollViewHeight(int height) { MinScrollViewHeight = MaxScrollViewHeight = height; }

    bool IsReadOnly = false, ShowIndexLabels = false, DrawScrollView = true;
    bool AlwaysExpanded = false, HideToolbar = false, HideAddButton = false;
    int DefaultMinColumnWidth = 40, MinScrollViewHeight = 350, MaxScrollViewHeight = 0, CellPadding = 2;
    std::string CustomAddFunction, CustomRemoveFunction, OnTitleBarGUI;
    std::optional<int> NumberOfItemsPerPage;
    std::optional<bool> ShowPaging = NumberOfItemsPerPage ? std::optional(true) : std::nullopt;

    bool ShowPagingHasValue() const { return ShowPaging.has_value(); }
};

/// A choice among the values of a getter.
struct EnhancedValueDropdownAttribute {
    enum class Children { ShowChildrenInline, ShowChildrenInFoldout, HideChildren };

    std::string ValuesGetter;
    bool AppendNextDrawer = false;
    int NumberOfItemsBeforeEnablingSearch = 10, DropdownWidth = 0, DropdownHeight = 0, ChildrenIndent = 0;
    bool DrawDropdownForListElements = true, CopyValues = true;
    bool IsUniqueList = false, DisableListAddButtonBehaviour = false, ExcludeExistingValuesInList = false;
    bool ExpandAllMenuItems = false, DisableGUIInAppendedDrawer = false, DoubleClickToConfirm = false;
    bool FlattenTreeView = false, SortDropdownItems = false, OnlyChangeValueOnConfirm = false;
    bool DrawThumbnailIcon = false, OverrideExistingValues = false, DontReloadOnInit = false;
    std::string DropdownTitle, ShowIf, IconGetter, ValueLabelGetter, OnListEndGUI;
    Children ChildrenDisplayType = Children::ShowChildrenInline;
};

/// Lets the author change an object's class.
struct ExchangeableScriptTypeAttribute {
    const Type* BaseType = nullptr;
    std::string BaseTypeGetter, CustomTypesGetter, OnBeforeScriptChanged, OnAfterScriptChanged;
    bool HideDropdownLabel = false;
    float Space = 0;
    std::optional<bool> ShowInInlineEditors;

    bool HasShowInInlineEditors() const { return ShowInInlineEditors.has_value(); }
};

/// The colour behind a field.
struct GUIBackgroundColorAttribute {
    Engine::Color Color;
    std::string GetColor;
};

/// Some types of fields.
struct FieldTypeFilter {
    std::vector<const Type*> FieldTypes;
    bool IncludeChildTypes = false;
};
struct HideInFieldsOfTypeAttribute : FieldTypeFilter {};
struct ShowInFieldsOfTypeAttribute : FieldTypeFilter {};

/// A function as a button.
struct IconButtonAttribute {
    IconButtonAttribute(EditorIcon icon, std::string tooltip) : Icon(std::move(icon)), Tooltip(std::move(tooltip)) {}
    /// A label makes it a button.
    IconButtonAttribute(std::string label, EditorIcon icon, std::string tooltip)
        : Label(std::move(label)), Icon(std::move(icon)), Tooltip(std::move(tooltip)) {}

    /// Makes it a button.
    void SetLabel(std::string label) {
        Label = std::move(label);
        DrawAsButton = true;
    }

    std::optional<std::string> Label;
    EditorIcon Icon;
    std::string Tooltip;
    bool DrawAsButton = Label.has_value();
    bool ShowLabel = true;
    std::optional<float> Size;

    bool HasDefinedSize() const { return Size.has_value(); }
};

/// A button beside a field.
struct InlineIconButtonAttribute {
    EditorIcon Icon;
    std::string Action, Tooltip, ShowIf;
    bool GUIAlwaysEnabled = false;
};

/// A field that is drawn again every frame.
struct KeepRefreshingAttribute {
    bool UpdateInEditorMode = false, UpdateInPlayMode = false;
};

/// Numbers the items of a list within a range.
struct ListItemRangeIndexAttribute {
    int Max = 0, Min = 0;
    std::string MaxGetter, MinGetter;
};

/// A list of which one item is selected.
struct ListItemSelectorAttribute {
    enum class ReloadAction { None, SelectPrevious, SelectPreviousOrFirst, SelectFirst, Clear };

    ListItemSelectorAttribute(std::string select, ReloadAction onReloadAction)
        : Select(std::move(select)), OnReloadAction(onReloadAction) {}

    std::string Select;
    ReloadAction OnReloadAction = ReloadAction::None;
    std::string SetSelectedCallbackSetter;
};

/// A field that must be set while a condition holds, or has that value.
struct RequiredIfAttribute {
    enum class MessageKind { None, Info, Warning, Error };

    std::string Condition;
    std::any Value;
    std::string Message;
    MessageKind MessageType = MessageKind::Error;
};

/// A text that names a scene.
struct SceneReferenceAttribute {
    enum class Kind { Path, Name };

    Kind ReferenceType = Kind::Path;
    bool OnlyBuildScenes = false;
};

/// The icon of a class.
struct ScriptIconAttribute {
    ScriptIconAttribute(EditorIcon icon, bool inherit) : Icon(std::move(icon)), Inherit(inherit) {}
    /// The name may begin with the prefix of a bundle.
    ScriptIconAttribute(const std::string& iconName, bool inherit);

    const EditorIcon Icon;
    const bool Inherit;
};

/// A value as text.
struct ShowAsStringAttribute {
    bool Overflow = true, Nicify = false, RichText = false, Bold = false;
};

/// Offers to create the asset that a field refers to.
struct ShowCreateNewAttribute {
    std::string DefaultPath, GetOverrideTypeFunc;
    const Type* OverrideType = nullptr;
    std::string ShowIf, OnCreatedNew, OverrideDefaultName;
};

/// Offers to find the component that a field refers to.
struct ShowGetComponentAttribute {
    enum Place { Local = 1, Children = 2, Parent = 4, Anywhere = 8 };

    int TargetPlace = Local;  ///< A set of places.
};

/// Offers to show a path in the file manager.
struct ShowOpenInExplorerAttribute {
    bool IsAbsolutePath = true;
};

// The annotations of the field-level attribute set.
inline namespace Attributes {

struct InheritLabelTextAttribute {};
struct LayerAttribute {};
struct SimpleListAttribute {};

/// Room around a field. A getter takes the place of its number.
struct EnhancedPropertySpaceAttribute {
    std::string SpaceBeforeGetter, SpaceAfterGetter;
    std::optional<float> SpaceBefore = SpaceBeforeGetter.empty() ? std::optional(8.0f) : std::nullopt;
    std::optional<float> SpaceAfter = SpaceBeforeGetter.empty() ? std::optional(0.0f) : std::nullopt;
};

/// Has a function check the field.
struct EnhancedValidateAttribute {
    std::string ValidationMethod;
    bool IncludeChildren = true, ContinuousValidationCheck = false;
};

/// Another label, with an icon.
struct IconLabelTextAttribute {
    enum class Look { Raw, Inactive, Active, Highlighted };

    EditorIcon Icon;
    std::string Text;
    bool NicifyText = false, HideText = false;
    Look Type = Look::Active;
};

/// A slider on a logarithmic scale.
struct LogRangeAttribute {
    float Min = 0, Center = 0, Max = 0;
    std::string MinGetter, CenterGetter, MaxGetter;
};

}  // namespace Attributes

}  // namespace InspectorExtensions
}  // namespace External
}  // namespace Korrin
