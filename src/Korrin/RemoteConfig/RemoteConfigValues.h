#pragma once

#include <functional>
#include <optional>

#include "Engine/Json/JsonSerializer.h"
#include "Korrin/Conditions/ICondition.h"

namespace Korrin {

namespace Detail {

/// The cached token of the key; null, with an error for a blank key, when there is none to read.
const Json* RemoteFieldToken(std::string_view id);
/// Runs the read; a value that does not convert is logged with its key and text, and gives false.
bool TryReadRemoteField(std::string_view id, const Json& token,
                        const std::function<void(JsonSerializer&, const Json&)>& read);

}  // namespace Detail

/// A value that code takes from remote data instead of a fixed one. It is decided at the first read, from what the
/// remote-data service holds then, and never changes afterwards; before the service registers it is the default.
template <class T>
class RemoteConfigField {
public:
    explicit RemoteConfigField(std::string remoteConfigID, std::function<T()> getDefaultValue = {})
        : _remoteConfigID(std::move(remoteConfigID)), _getDefaultValue(std::move(getDefaultValue)) {}

    const T& Value() {
        if (!_value) _value = Decide();
        return *_value;
    }

private:
    T Decide() const {
        const Json* token = Detail::RemoteFieldToken(_remoteConfigID);
        if (token && !token->IsNull()) {
            T read{};
            if (Detail::TryReadRemoteField(
                    _remoteConfigID, *token,
                    [&read](JsonSerializer& serializer, const Json& node) { serializer.ReadInto(node, read); }))
                return read;
        }
        return _getDefaultValue ? _getDefaultValue() : T{};
    }

    std::string _remoteConfigID;
    std::function<T()> _getDefaultValue;
    std::optional<T> _value;
};

/// True or false as a remote boolean says, or the fallback while there is none or it is not a boolean.
class RemoteDataBoolCondition final : public ICondition {
    REFLECTED(RemoteDataBoolCondition);

public:
    bool Evaluate() const override;

private:
    std::string _RemoteId;
    bool _FallbackValue = false;  ///< The value used if the remote data is not available.
    std::vector<std::string> _RemoteKeyTree;

    mutable std::string _reportedText;  ///< The last text that was not a boolean, logged once.
};

/// A switch that may differ between the phone systems.
struct PlatformDependentBool {
    REFLECTED_STRUCT(PlatformDependentBool);

    /// The member of the system that the game runs on.
    bool Value() const;

    bool Android = false;
    bool Ios = false;
    bool Other = false;
};

/// A key and its text, as the live team writes them.
struct RemoteKeyValuePair {
    REFLECTED_STRUCT(RemoteKeyValuePair);

    std::string key;
    std::string value;  ///< Often several lines.
};

}  // namespace Korrin
