#pragma once

#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
#include "Entities/Prelude.h"

namespace Entities {

class RedadCategoryDefinition;
class RedadInstance;

/// Picks the towers that a behaviour works for.
class ARedadFilter : public virtual Object {
    REFLECTED(ARedadFilter);

public:
    virtual bool Check(const RedadInstance& redad) const = 0;
    virtual bool Equals(const ARedadFilter& other) const = 0;
    /// Agrees with Equals: the kind and its entries in order.
    virtual size_t GetHashCode() const = 0;

    friend bool operator==(const ARedadFilter& a, const ARedadFilter& b) { return a.Equals(b); }
    /// Two missing filters are equal; a missing one equals no filter.
    static bool AreEqual(const ARedadFilter* a, const ARedadFilter* b) { return a && b ? *a == *b : a == b; }
};

/// Towers of these categories.
class RedadCategoryFilter final : public ARedadFilter {
    REFLECTED(RedadCategoryFilter);

public:
    bool Check(const RedadInstance& redad) const override;
    bool Equals(const ARedadFilter& other) const override;
    size_t GetHashCode() const override;

private:
    std::vector<Ref<RedadCategoryDefinition>> _Categories;
};

/// These towers.
class RedadDefinitionFilter final : public ARedadFilter {
    REFLECTED(RedadDefinitionFilter);

public:
    bool Check(const RedadInstance& redad) const override;
    bool Equals(const ARedadFilter& other) const override;
    size_t GetHashCode() const override;

private:
    std::vector<Ref<ARedadDefinition<>>> _Definitions;
};

}  // namespace Entities
