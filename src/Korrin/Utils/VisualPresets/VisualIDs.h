#pragma once

#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"
#include "Korrin/Utils/VisualPresets/IVisualPreset.h"

namespace Korrin {

/// Names one slot of a view's look, such as its icon. Definitions give the slots values, and views bind them.
class ABaseVisualID : public SavedDefinition {
    REFLECTED(ABaseVisualID);

public:
    /// Where the ids are that bundles name without a path.
    static constexpr std::string_view FOLDER = "Visuals/";

    /// An empty preset of the kind that holds values for this id; null when there is none.
    virtual Ref<IVisualPreset<>> CreatePreset() const { return nullptr; }
};

class ColorVisualID final : public ABaseVisualID {
    REFLECTED(ColorVisualID);
    Ref<IVisualPreset<>> CreatePreset() const override;
};

class GradientVisualID final : public ABaseVisualID {
    REFLECTED(GradientVisualID);
    Ref<IVisualPreset<>> CreatePreset() const override;
};

class MaterialVisualID final : public ABaseVisualID {
    REFLECTED(MaterialVisualID);
    Ref<IVisualPreset<>> CreatePreset() const override;
};

/// A child object that is made from a template.
class TemplateVisualID final : public ABaseVisualID {
    REFLECTED(TemplateVisualID);
    Ref<IVisualPreset<>> CreatePreset() const override;
};

class SpriteVisualID final : public ABaseVisualID {
    REFLECTED(SpriteVisualID);
    Ref<IVisualPreset<>> CreatePreset() const override;
};

/// A text, plain or localized.
class StringVisualID final : public ABaseVisualID {
    REFLECTED(StringVisualID);
    Ref<IVisualPreset<>> CreatePreset() const override;
};

/// A key of a skin's table of sprite names; no preset uses it.
class SpriteNameVisualID final : public ABaseVisualID {
    REFLECTED(SpriteNameVisualID);
};

/// A key of a skin's table of sprite sheets; no preset uses it.
class SpriteSheetVisualID final : public ABaseVisualID {
    REFLECTED(SpriteSheetVisualID);
};

/// Turns a save id back into its visual id, and writes a visual id as its save id. An id that no asset has comes back
/// as an invalidated ColorVisualID of that save id.
class VisualIDTranslator final : public ADefinitionsTranslator<ABaseVisualID, VisualIDTranslator, ColorVisualID> {
    REFLECTED(VisualIDTranslator);
};

}  // namespace Korrin
