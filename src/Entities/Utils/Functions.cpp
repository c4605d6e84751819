/*
 * Ties the authored functions to their JSON keys and evaluates the two piecewise kinds, which
 * first look for the stretch that holds x.
 */
#include "Entities/Utils/Functions.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(LinearFunction, Object) {
    FIELD(_A).Json("A");
    FIELD(_B).Json("B");
}

REFLECT(PowerFunction, Object) {
    FIELD(_A).Json("A");
    FIELD(_Power).Json("Power");
    FIELD(_B).Json("B");
}

REFLECT(QuadraticFunction, Object) {
    FIELD(_A).Json("A");
    FIELD(_B).Json("B");
    FIELD(_C).Json("C");
}

REFLECT_STRUCT(PiecewiseFunction::Piece) {
    FIELD(From).Json("From");
    FIELD(Function).Json("Function").Required();
}

REFLECT(PiecewiseFunction, Object) {
    FIELD(_Pieces).Json("Pieces");
}

REFLECT(PiecewiseContinuousLinearFunction, Object) {
    FIELD(_Points).Json("Points");
}

float PiecewiseFunction::Evaluate(float x) const {
    if (_Pieces.empty()) return 0;
    // The search skips the first piece, so next[-1] exists even for an x before every start. With
    // starts 0, 10 and 20, x = 10 uses the second piece.
    const auto next = std::ranges::upper_bound(_Pieces.begin() + 1, _Pieces.end(), x, {}, &Piece::From);
    return next[-1].Function->Evaluate(x);
}

float PiecewiseContinuousLinearFunction::Evaluate(float x) const {
    if (_Points.size() < 2) return _Points.empty() ? 0 : _Points.front().y;
    // The last point is left out of the search and is the result when nothing matches, so the last
    // line goes on. Points (0, 0) and (10, 20) give 30 at x = 15.
    const auto next =
        std::find_if(_Points.begin() + 1, _Points.end() - 1, [x](const Vector2& point) { return x < point.x; });
    const Vector2 step = *next - next[-1];
    // Two points with the same x would divide by zero, so the later one's y is taken.
    return step.x == 0 ? next->y : next[-1].y + (x - next[-1].x) * step.y / step.x;
}

}  // namespace Entities
