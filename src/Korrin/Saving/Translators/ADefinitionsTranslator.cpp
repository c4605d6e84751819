/*
 * Finds the definition that a saved ID stands for. Translate asks FindCurrent, which searches the
 * provider's list and then the migration presets. When both fail, _ThrowTranslationException
 * decides between an exception and a placeholder that carries the unknown ID.
 */
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Format/Strings.h"

namespace Korrin {

REFLECT_STRUCT(DefinitionMigrationPreset<>) {
    FIELD(_OriginalID).Required();
    FIELD(_Definition).Required();
}

Ref<ISavedDefinition> ABaseDefinitionsTranslator::Translate(std::string_view saveID) {
    // A blank ID gives null rather than a placeholder.
    if (Strings::IsBlank(saveID)) {
        if (_ThrowTranslationException) Refuse(" Attempt to get definition with empty id!");
        return nullptr;
    }
    if (Ref<ISavedDefinition> definition = FindCurrent(saveID)) return definition;
    if (_ThrowTranslationException) Refuse(fmt::format("GetDefinition - definition with id '{}' not found!", saveID));
    return GetPlaceholder(saveID);
}

// Returns false and adds nothing when the asset is not of the provider's type or an equal preset
// is already there.
bool ABaseDefinitionsTranslator::TryAddMigrationPreset(const std::string& id, Asset& definition) {
    DefinitionMigrationPreset<> preset{id, &definition};
    if (!Provider().GetDefinitionType().IsInstance(&definition)) return false;
    if (std::ranges::find(_MigrationPresets, preset) != _MigrationPresets.end()) return false;
    _MigrationPresets.push_back(std::move(preset));
    return true;
}

Ref<ISavedDefinition> ABaseDefinitionsTranslator::FindCurrent(std::string_view saveID) const {
    for (const Ref<Asset>& listed : Provider().GetAllDefinitions()) {
        if (!listed) {
            Log::Error("Definition is null in ADefinitionsTranslator<{}>", Provider().GetDefinitionType().Name());
            continue;
        }
        const auto* saved = dynamic_cast<ISavedDefinition*>(listed.Get());
        if (saved && saved->SaveID() == saveID) return Cast<ISavedDefinition>(listed);
    }
    // Reached only when no listed definition has the ID, so a preset for "sword" is ignored while
    // the list has its own "sword". Presets without a definition are passed over.
    for (const DefinitionMigrationPreset<>& preset : _MigrationPresets) {
        if (preset.OriginalID() == saveID && preset.Definition()) return Cast<ISavedDefinition>(preset.Definition());
    }
    return nullptr;
}

Ref<ISavedDefinition> ABaseDefinitionsTranslator::GetPlaceholder(std::string_view saveID) {
    // Each unknown ID gets one placeholder, so repeated lookups return the same object and the
    // error is logged once.
    for (const Ref<ISavedDefinition>& placeholder : _invalidatedDefinitions) {
        if (placeholder->SaveID() == saveID) return placeholder;
    }
    Log::Error("[{}] GetDefinition - definition with id '{}' not found. - Creating Invalidated instance", TypeName(),
               saveID);
    return _invalidatedDefinitions.emplace_back(CreateInvalidatedDefinition(saveID));
}

// Does not return: it logs the message and then throws it.
void ABaseDefinitionsTranslator::Refuse(const std::string& reason) const {
    const std::string message = fmt::format("[{}] {}", TypeName(), reason);
    Log::Write(LogType::Error, message);
    throw DefinitionTranslationException(message);
}

}  // namespace Korrin
