#pragma once

#include "Entities/Prelude.h"

namespace Entities {

/// An authored curve of one variable, such as a price by level.
class AFunction : public virtual Object {
public:
    virtual float Evaluate(float x) const = 0;
};

/// A x + B
class LinearFunction final : public AFunction {
    REFLECTED(LinearFunction);

public:
    float Evaluate(float x) const override { return _A * x + _B; }

private:
    float _A = 1;
    float _B = 0;
};

/// A x^Power + B
class PowerFunction final : public AFunction {
    REFLECTED(PowerFunction);

public:
    float Evaluate(float x) const override { return _A * std::pow(x, _Power) + _B; }

private:
    float _A = 1;
    float _Power = 1;
    float _B = 0;
};

/// A x^2 + B x + C
class QuadraticFunction final : public AFunction {
    REFLECTED(QuadraticFunction);

public:
    float Evaluate(float x) const override { return (_A * x + _B) * x + _C; }

private:
    float _A = 1;
    float _B = 0;
    float _C = 0;
};

/// Another function for each stretch. The first also holds before its start.
class PiecewiseFunction final : public AFunction {
    REFLECTED(PiecewiseFunction);

public:
    float Evaluate(float x) const override;

private:
    struct Piece {
        REFLECTED_STRUCT(Piece);

        float From = 0;
        Ref<AFunction> Function;
    };

    std::vector<Piece> _Pieces;  ///< In rising order.
};

/// Straight lines through points. The first and the last line go on beyond them.
class PiecewiseContinuousLinearFunction final : public AFunction {
    REFLECTED(PiecewiseContinuousLinearFunction);

public:
    float Evaluate(float x) const override;

private:
    std::vector<Vector2> _Points;  ///< In rising order of x.
};

}  // namespace Entities
