#include "Korrin/Serialization/SavingOptions.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"
#include "Korrin/Serialization/JsonTypeNameSerializationBinder.h"

namespace Korrin {

REFLECT(SavingOptions, Component) {
    FIELD(WarnAboutMissingMember);
    FIELD(IgnoreMissingTypeInBinder);
}

REFLECT(JsonTypeBinderFixer, Component) {
    FIELD(NameToTypeBinds);
}

REFLECT_STRUCT(JsonTypeBinderFixer::AliasName) {
    FIELD(Alias);
    FIELD(ExistingName);
}

REFLECT_STRUCT(JsonSerializerSettingsOverride) {
    FIELD(_MissingMemberHandling).Alias("MissingMemberHandlingOverride");
    FIELD(_ObjectCreationHandling);
}

void SavingOptions::OnWake() {
    JsonDataStorageUtils::Options() = {IgnoreMissingTypeInBinder, WarnAboutMissingMember};
}

void JsonTypeBinderFixer::OnWake() {
    JsonTypeNameSerializationBinder& binder = JsonDataStorageUtils::SerializationBinder();
    for (const AliasName& bind : NameToTypeBinds) {
        if (const Type* type = binder.BindToType(bind.ExistingName)) binder.BindNameToTypeOnly(bind.Alias, *type);
    }
}

Ref<JsonSerializer> JsonSerializerSettingsOverride::OverrideSettings(const JsonSerializer& settings) const {
    const auto copy = New<JsonSerializer>();
    copy->Converters = settings.Converters;
    copy->Binder = settings.Binder;
    copy->SkipBadMembers = settings.SkipBadMembers;
    copy->OnUnknownElementType = settings.OnUnknownElementType;
    const std::optional<MissingMemberHandling> missing = MissingMemberHandlingOverride();
    copy->FailOnMissingMember = missing ? missing == MissingMemberHandling::Error : settings.FailOnMissingMember;
    const std::optional<ObjectCreationHandling> creation = ObjectCreationHandlingOverride();
    copy->ReplaceCollections = creation ? creation == ObjectCreationHandling::Replace : settings.ReplaceCollections;
    copy->KeepsWithinLimits = settings.KeepsWithinLimits;
    return copy;
}

}  // namespace Korrin
