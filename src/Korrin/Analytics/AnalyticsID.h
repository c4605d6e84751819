#pragma once

#include "Korrin/Saving/Translators/SavedDefinition.h"

namespace Korrin {

/// The name under which analytics report something. Content writes just the text.
class AnalyticsID {
public:
    REFLECTED_STRUCT(AnalyticsID);

    AnalyticsID() = default;
    explicit AnalyticsID(std::string id) : _ID(std::move(id)) {}

    const std::string& ToString() const { return _ID; }
    operator const std::string&() const { return _ID; }
    bool operator==(const AnalyticsID&) const = default;
    /// Also for an id in a box; any other object is another thing.
    bool Equals(const Object* other) const;

private:
    std::string _ID;
};

/// A definition that analytics report.
class IAnalyticsIdentifiable : public virtual Object {
public:
    virtual AnalyticsID GetAnalyticsID() const = 0;
    virtual void SetAnalyticsID(AnalyticsID id) = 0;
    virtual const std::string& AnalyticsName() const = 0;
};

/// A saved definition with an `AnalyticsID` field. Without one it is reported under its unique id.
class AAnalyticsDefinition : public SavedDefinition, public virtual IAnalyticsIdentifiable {
    REFLECTED(AAnalyticsDefinition);

public:
    AnalyticsID GetAnalyticsID() const override;
    void SetAnalyticsID(AnalyticsID id) override { _AnalyticsID = std::move(id); }
    const std::string& AnalyticsName() const override { return AssetName(); }

private:
    AnalyticsID _AnalyticsID;
};

}  // namespace Korrin

template <>
struct std::hash<Korrin::AnalyticsID> {
    size_t operator()(const Korrin::AnalyticsID& id) const {
        return id.ToString().empty() ? 0 : std::hash<std::string>()(id.ToString());
    }
};
