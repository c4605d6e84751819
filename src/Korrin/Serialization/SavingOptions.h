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

/// What a serializer does about a member that the type lacks.
enum class MissingMemberHandling { Ignore, Error };
/// Whether reading into an object fills the lists and mappings it holds (Auto, Reuse) or replaces them.
enum class ObjectCreationHandling { Auto, Reuse, Replace };

/// Authored changes to a serializer's settings; what is left out stays as it is.
struct JsonSerializerSettingsOverride {
    REFLECTED_STRUCT(JsonSerializerSettingsOverride);

    /// A changed copy.
    Ref<JsonSerializer> OverrideSettings(const JsonSerializer& settings) const;
    /// The authored value while it is switched on; none otherwise.
    std::optional<MissingMemberHandling> MissingMemberHandlingOverride() const {
        return _MissingMemberHandling.ToNullable();
    }
    std::optional<ObjectCreationHandling> ObjectCreationHandlingOverride() const {
        return _ObjectCreationHandling.ToNullable();
    }

    ToggleableField<MissingMemberHandling> _MissingMemberHandling;
    ToggleableField<ObjectCreationHandling> _ObjectCreationHandling;
};

}  // namespace Korrin
