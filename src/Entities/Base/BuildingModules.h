#pragma once

#include <typeindex>

#include "Entities/Prelude.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Entities {

class BuildingDefinition;

/// Where a module's badge shows: on the building and the map's holder, on the holder only, or on the building only.
enum class NotificationDisplayMode { All, OnlyGlobalNotificationHolder, OnlyBuilding };

/// One feature of a building of the base map: construction, timed upgrades, a currency generator and so on. Modules
/// are authored inside their building's definition, which exists once per map, so a module's run-time state lives on
/// the module itself.
class ABuildingModule : public virtual Object {
    REFLECTED(ABuildingModule);

public:
    /// The fixed id of the module's kind; it keys the module in the definition's JSON and in some timer ids.
    virtual std::string UniqueID() const = 0;
    /// Presentation order; nothing reads it yet.
    virtual float DisplayOrder() const { return 0; }
    /// Overrides store the owner first.
    virtual void Initialize(BuildingDefinition& building) { _ownerBuilding = &building; }
    /// Must cope with a module that was never initialised: the map may never have unlocked.
    virtual void Terminate() { _ownerBuilding = nullptr; }

    /// Null while the module is not initialised.
    BuildingDefinition* OwnerBuilding() const { return _ownerBuilding.Get(); }

    /// A sibling module; null while the module has no owner.
    template <class T>
    T* TryGetModule() const;

protected:
    Weak<BuildingDefinition> _ownerBuilding;
};

using ModuleTypes = std::vector<std::type_index>;

/// Modules of these exact types are initialised first.
class IModuleDependencyProvider : public virtual Object {
public:
    virtual ModuleTypes GetDependencies() const = 0;
};

/// Modules of these exact types, when the building has them, are initialised first.
class IModuleOptionalDependencyProvider : public virtual Object {
public:
    virtual ModuleTypes GetOptionalDependencies() const = 0;
};

/// A module that may want the player's attention.
class INotificationProviderModule : public virtual Object {
public:
    virtual NotificationDisplayMode GetNotificationDisplayMode() const = 0;
    virtual bool IsNotificationEnabled() const = 0;

    Signal<> NotificationStateChanged;
};

/// A module that adds to the building's looks.
class IVisualBundleProviderModule : public virtual Object {
public:
    virtual VisualPresetBundle GetVisualPresetBundle() const = 0;
};

}  // namespace Entities
