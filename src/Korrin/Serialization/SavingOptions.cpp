/*
 * Carries authored settings over to the JSON serializer. Two components act once, on waking: one
 * overwrites the shared read options, the other adds type aliases to the shared binder. The
 * settings override leaves the serializer it is given alone and returns a changed copy, with a
 * warning for each choice that cannot be met.
 */
#include "Korrin/Serialization/SavingOptions.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"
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
    FIELD(_ReferenceLoopHandling);
    FIELD(_MissingMemberHandling).Alias("MissingMemberHandlingOverride");
    FIELD(_NullValueHandling);
    FIELD(_DefaultValueHandling);
    FIELD(_ObjectCreationHandling);
    FIELD(_PreserveReferencesHandling);
    FIELD(_ConstructorHandling);
    FIELD(_TypeNameHandling);
    FIELD(_MetadataPropertyHandling);
}

namespace {

/// Warns when a setting is switched on with a way other than the one our serializer has.
template <class T>
void WarnUnlessFixed(const std::optional<T>& value, T fixed, std::string_view setting) {
    // A setting that is switched off has no value and passes silently, as does one that asks for
    // the fixed way.
    if (value && *value != fixed) {
        Debug::LogWarningFormat("[{0}] {1} {2} is not supported and stays {3}", "JsonSerializerSettingsOverride",
                                setting, EnumName(*value), EnumName(fixed));
    }
}

}  // namespace

void SavingOptions::OnWake() {
    // Filled by position, so the order must follow ReadOptions, not the fields of this class. Both
    // are flags, and a swap would still compile.
    JsonDataStorageUtils::Options() = {IgnoreMissingTypeInBinder, WarnAboutMissingMember};
}

void JsonTypeBinderFixer::OnWake() {
    JsonTypeNameSerializationBinder& binder = JsonDataStorageUtils::SerializationBinder();
    for (const AliasName& bind : NameToTypeBinds) {
        // Binds for reading only, so the type's written name does not change. Binds run in order,
        // so an alias may serve as the existing name of a later one. An existing name that finds
        // no type is passed over without a message.
        if (const Type* type = binder.BindToType(bind.ExistingName)) binder.BindNameToTypeOnly(bind.Alias, *type);
    }
}

// Copies setting by setting, so a setting added to JsonSerializer must be added here as well. The
// copy has its own list but shares the converters and the binder: a converter added to the source
// later is not seen, a name registered with the binder is.
Ref<JsonSerializer> JsonSerializerSettingsOverride::OverrideSettings(const JsonSerializer& settings) const {
    const auto copy = New<JsonSerializer>();
    copy->Converters = settings.Converters;
    copy->Binder = settings.Binder;
    copy->SkipBadMembers = settings.SkipBadMembers;
    copy->OnUnknownElementType = settings.OnUnknownElementType;
    const std::optional<MissingMemberHandling> missing = MissingMemberHandlingOverride();
    // An authored Ignore makes the copy lenient even if the source is strict; only a setting that
    // is switched off takes the source's value.
    copy->FailOnMissingMember = missing ? missing == MissingMemberHandling::Error : settings.FailOnMissingMember;
    const std::optional<ObjectCreationHandling> creation = ObjectCreationHandlingOverride();
    // Auto and Reuse both come out as false here.
    copy->ReplaceCollections = creation ? creation == ObjectCreationHandling::Replace : settings.ReplaceCollections;
    copy->KeepsWithinLimits = settings.KeepsWithinLimits;
    // From here on the settings are only checked; none of them changes the copy.
    WarnUnlessFixed(ReferenceLoopHandlingOverride(), ReferenceLoopHandling::Error, "ReferenceLoopHandling");
    WarnUnlessFixed(NullValueHandlingOverride(), NullValueHandling::Include, "NullValueHandling");
    WarnUnlessFixed(DefaultValueHandlingOverride(), DefaultValueHandling::Include, "DefaultValueHandling");
    WarnUnlessFixed(PreserveReferencesHandlingOverride(), PreserveReferencesHandling::None,
                    "PreserveReferencesHandling");
    WarnUnlessFixed(ConstructorHandlingOverride(), ConstructorHandling::Default, "ConstructorHandling");
    WarnUnlessFixed(TypeNameHandlingOverride(), TypeNameHandling::Auto, "TypeNameHandling");
    WarnUnlessFixed(MetadataPropertyHandlingOverride(), MetadataPropertyHandling::Default, "MetadataPropertyHandling");
    return copy;
}

}  // namespace Korrin
