#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflected.h"
#include "Entities/Modifiers/IAttributeApplier.h"

namespace Engine {
class LocalizedString;
}

namespace Entities {

/// The kinds of an effect, its instances on a unit and its expirations: X<> is any of them, X<TEffectData> one whose
/// entries are TEffectData.
template <class TEffectData = void>
class AEffectTypeDefinition;
template <class TEffectData = void>
class AEffectInstance;
template <class TData = void>
class AEffectExpiration;

/// The numbers of one application of an effect. Apply a copy of the authored data: the copy carries the clock.
class AEffectData : public virtual Object, public IAttributeApplier {
    REFLECTED(AEffectData);

public:
    virtual bool IsExpired() const = 0;
    /// With its clock at 0.
    virtual Ref<AEffectData> GetCopy() const = 0;
    /// Of one class, with the same authored values.
    virtual bool Equals(const AEffectData& other) const = 0;
    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override {}
    /// Sets the variables of a description.
    virtual void PopulateParams(LocalizedString& text) const {}

    float CurrentTime = 0;  ///< Seconds since the application.
};

/// Says when an application ends. Each copy of the data gets a copy of its own.
template <>
class AEffectExpiration<void> : public virtual Object {
    REFLECTED(AEffectExpiration);

public:
    virtual bool IsExpired(const AEffectData& data) const = 0;
    virtual Ref<AEffectExpiration<>> GetCopy() const = 0;
    /// Of one class, with the same authored values.
    virtual bool Equals(const AEffectExpiration<>& other) const { return typeid(*this) == typeid(other); }
    virtual size_t HashCode() const { return typeid(*this).hash_code(); }

protected:
    /// Data that the expiration cannot judge is not expired.
    bool RefuseDataOfAnotherType(const AEffectData& data) const;
};

/// An expiration that judges one class of data. Other data is logged and lasts.
template <class TData>
class AEffectExpiration : public AEffectExpiration<> {
public:
    bool IsExpired(const AEffectData& data) const final {
        const auto* typed = dynamic_cast<const TData*>(&data);
        return typed ? IsExpiredInternal(*typed) : RefuseDataOfAnotherType(data);
    }

protected:
    virtual bool IsExpiredInternal(const TData& data) const = 0;
};

/// After so many seconds.
class DurationEffectExpiration final : public AEffectExpiration<AEffectData> {
    REFLECTED(DurationEffectExpiration);

public:
    explicit DurationEffectExpiration(float duration = 1) : _Duration(duration) {}

    float Duration() const { return _Duration; }
    Ref<AEffectExpiration<>> GetCopy() const override { return New<DurationEffectExpiration>(_Duration); }
    bool Equals(const AEffectExpiration<>& other) const override;
    size_t HashCode() const override { return std::hash<float>()(_Duration); }

private:
    bool IsExpiredInternal(const AEffectData& data) const override { return data.CurrentTime >= _Duration; }

    float _Duration;
};

/// Only with the unit.
class NoExpiration final : public AEffectExpiration<AEffectData> {
    REFLECTED(NoExpiration);

public:
    Ref<AEffectExpiration<>> GetCopy() const override { return New<NoExpiration>(); }

private:
    bool IsExpiredInternal(const AEffectData&) const override { return false; }
};

/// The data of an effect that acts at intervals, the first time one interval after its application.
class APeriodicEffectData : public AEffectData {
    REFLECTED(APeriodicEffectData);

public:
    bool IsExpired() const override { return _Expiration && _Expiration->IsExpired(*this); }
    bool Equals(const AEffectData& other) const override;
    float ApplyInterval() const { return _ApplyInterval; }
    /// Whether a tick is due; if so, it counts as done.
    bool TryTakeTick();

    float LastApplyTime = 0;  ///< When the last tick fell, in seconds since the application.

protected:
    void CopyTimingTo(APeriodicEffectData& copy) const;

    Ref<AEffectExpiration<>> _Expiration = New<DurationEffectExpiration>();
    float _ApplyInterval = 1;
};

}  // namespace Entities
