#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Korrin/Prelude.h"
#include "Korrin/Utils/ToggleableField.h"

namespace Engine {
class JsonSerializer;
}

namespace Korrin {

/// Sets how forgiving the shared serializer is, when it wakes.
class SavingOptions final : public Component {
    REFLECTED(SavingOptions);

public:
    bool WarnAboutMissingMember = false;
    bool IgnoreMissingTypeInBinder = true;

protected:
    void OnWake() override;
};

/// Makes saves that name a type by an alias readable, when it wakes.
class JsonTypeBinderFixer final : public Component {
    REFLECTED(JsonTypeBinderFixer);

public:
    /// Another name for the type that goes by `ExistingName`.
    struct AliasName {
        REFLECTED_STRUCT(AliasName);

        std::string Alias;
        std::string ExistingName;
    };

    std::vector<AliasName> NameToTypeBinds;

protected:
    void OnWake() override;
};

/// What a serializer does on meeting an object again inside itself.
enum class ReferenceLoopHandling { Error, Ignore, Serialize };
/// What a serializer does about a member that the type lacks.
enum class MissingMemberHandling { Ignore, Error };
/// Whether null members are written.
enum class NullValueHandling { Include, Ignore };
/// Whether members that hold their default are written, and whether missing ones are given it.
enum class DefaultValueHandling { Include, Ignore, Populate, IgnoreAndPopulate };
/// Whether reading into an object fills the lists and mappings it holds (Auto, Reuse) or replaces them.
enum class ObjectCreationHandling { Auto, Reuse, Replace };
/// Whether objects met twice are written once and referred to after.
enum class PreserveReferencesHandling { None, Objects, Arrays, All };
/// Which constructors reading may use.
enum class ConstructorHandling { Default, AllowNonPublicDefaultConstructor };
/// Where "$type" is written.
enum class TypeNameHandling { None, Objects, Arrays, All, Auto };
/// Whether "$type" and the other metadata members must come first in an object.
enum class MetadataPropertyHandling { Default, ReadAhead, Ignore };

/// Authored changes to a serializer's settings; what is left out stays as it is.
struct JsonSerializerSettingsOverride {
    REFLECTED_STRUCT(JsonSerializerSettingsOverride);

    /// A changed copy. Our serializer has fixed ways for references, nulls, defaults, construction, "$type" (written
    /// where a value's class differs from the declared one) and metadata; a setting switched on that asks for another
    /// way is warned about and left as it is.
    Ref<JsonSerializer> OverrideSettings(const JsonSerializer& settings) const;

    /// The authored value while it is switched on; none otherwise.
    std::optional<ReferenceLoopHandling> ReferenceLoopHandlingOverride() const {
        return _ReferenceLoopHandling.ToNullable();
    }
    std::optional<MissingMemberHandling> MissingMemberHandlingOverride() const {
        return _MissingMemberHandling.ToNullable();
    }
    std::optional<NullValueHandling> NullValueHandlingOverride() const { return _NullValueHandling.ToNullable(); }
    std::optional<DefaultValueHandling> DefaultValueHandlingOverride() const {
        return _DefaultValueHandling.ToNullable();
    }
    std::optional<ObjectCreationHandling> ObjectCreationHandlingOverride() const {
        return _ObjectCreationHandling.ToNullable();
    }
    std::optional<PreserveReferencesHandling> PreserveReferencesHandlingOverride() const {
        return _PreserveReferencesHandling.ToNullable();
    }
    std::optional<ConstructorHandling> ConstructorHandlingOverride() const { return _ConstructorHandling.ToNullable(); }
    std::optional<TypeNameHandling> TypeNameHandlingOverride() const { return _TypeNameHandling.ToNullable(); }
    std::optional<MetadataPropertyHandling> MetadataPropertyHandlingOverride() const {
        return _MetadataPropertyHandling.ToNullable();
    }

    ToggleableField<ReferenceLoopHandling> _ReferenceLoopHandling;
    ToggleableField<MissingMemberHandling> _MissingMemberHandling;
    ToggleableField<NullValueHandling> _NullValueHandling;
    ToggleableField<DefaultValueHandling> _DefaultValueHandling;
    ToggleableField<ObjectCreationHandling> _ObjectCreationHandling;
    ToggleableField<PreserveReferencesHandling> _PreserveReferencesHandling;
    ToggleableField<ConstructorHandling> _ConstructorHandling;
    ToggleableField<TypeNameHandling> _TypeNameHandling;
    ToggleableField<MetadataPropertyHandling> _MetadataPropertyHandling;
};

}  // namespace Korrin
