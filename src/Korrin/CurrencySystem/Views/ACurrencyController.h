#pragma once

#include "Engine/Math/Vector.h"
#include "Korrin/CurrencySystem/CurrencyPocket.h"

namespace Korrin {

/// A view of one pocket of the global wallet. While it is enabled it follows the display value, and gains fly to it.
class ACurrencyController : public Component {
    REFLECTED(ACurrencyController);

public:
    /// The enabled ones, oldest first.
    static const std::vector<Weak<ACurrencyController>>& All();

    const Ref<ABaseCurrencyDefinition>& CurrencyDefinition() const { return _Currency; }
    void SetCurrencyDefinition(Ref<ABaseCurrencyDefinition> currency);
    /// Where gains land, in screen pixels.
    Vector2 LandingPoint() const;

    /// For each change of a whole currency's display value.
    Signal<CurrencyChange> OnIntCurrencyChange;

protected:
    /// Null while it is disabled, and until the currencies have loaded.
    CurrencyPocket* Pocket() const { return _pocket.Get(); }
    /// Called with a delta of 0 when it is bound to a pocket.
    virtual void ShowValue(const CurrencyChange& change) = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind();
    void Unbind();
    void OnDisplayValueChanged(CurrencyPocket& pocket, const CurrencyChange& change);

    Ref<ABaseCurrencyDefinition> _Currency;
    Weak<SceneObject> _FlyInTarget;  ///< By default its own object.

    Weak<CurrencyPocket> _pocket;
};

}  // namespace Korrin
