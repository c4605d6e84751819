#pragma once

#include <string>

#include "Korrin/Data/AUniqueDefinition.h"
#include "Korrin/Data/IValid.h"

namespace Korrin {

/// A definition that saves refer to by id.
class ISavedDefinition : public virtual IUniqueDefinition, public virtual IValid {
public:
    virtual const std::string& SaveID() const { return UniqueID(); }
    virtual void SetSaveID(std::string id) = 0;
    /// False for the placeholder of an id that no definition bears any more. Drop or repair what refers to one.
    bool IsValid() const override = 0;
    /// Makes it such a placeholder.
    virtual void Invalidate(std::string saveID) = 0;
};

/// The base of definitions that saves refer to. Their family needs a translator: see ADefinitionsTranslator.
class SavedDefinition : public AUniqueDefinition, public virtual ISavedDefinition {
    REFLECTED(SavedDefinition);

public:
    void SetSaveID(std::string id) override { SetUniqueID(std::move(id)); }
    bool IsValid() const override { return _isValid; }
    void Invalidate(std::string saveID) override;
    std::string ToString() const override;

private:
    bool _isValid = true;
};

using ASavedDefinition = SavedDefinition;

}  // namespace Korrin
