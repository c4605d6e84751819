/*
 * Places a line and its two end effects along a path of points. The straight and the curved forms
 * both go through the overload that takes a span, which writes the line's points and moves the end
 * objects.
 */
#include "Entities/Level/Attachments/LaserBeamController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/ParticleSystem.h"

namespace Entities {

REFLECT(LaserBeamController, Component) {
    FIELD(_BeamLine).Required();
    FIELD(_StartPoint).Required();
    FIELD(_EndPoint).Required();
    FIELD(_LaserStartParticles).Required();
    FIELD(_LaserEndParticles).Required();
    FIELD(_Lens);
    FIELD(_MinHeight);
}

namespace {

// Each segment runs from p1 to p2, bent by the neighbour on either side; at the ends of the path
// the end point stands in for the missing neighbour. Three positions at a resolution of 3 give 2 *
// 3 + 1 = 7 points.
std::vector<Vector3> GenerateCatmullRom(std::span<const Vector3> positions, int resolutionPerSegment) {
    std::vector<Vector3> curve;
    for (size_t segment = 0; segment + 1 < positions.size(); ++segment) {
        const Vector3& p0 = positions[segment == 0 ? 0 : segment - 1];
        const Vector3& p1 = positions[segment];
        const Vector3& p2 = positions[segment + 1];
        const Vector3& p3 = positions[std::min(segment + 2, positions.size() - 1)];
        const Vector3 square = 2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3;
        const Vector3 cube = 3.0f * (p1 - p2) + p3 - p0;
        for (int step = 0; step < resolutionPerSegment; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(resolutionPerSegment);
            curve.push_back(p1 + 0.5f * t * (p2 - p0 + t * (square + t * cube)));
        }
    }
    // The steps stop short of t = 1, where the next segment begins, so the last position is added
    // here.
    if (!positions.empty()) curve.push_back(positions.back());
    return curve;
}

}  // namespace

void LaserBeamController::SetBeamWidth(float width) {
    _BeamLine->StartWidth = _BeamLine->EndWidth = width;
    _LaserStartParticles->Owner().SetLocalScale(Vector3(width));
    _LaserEndParticles->Owner().SetLocalScale(Vector3(width));
}

void LaserBeamController::UpdateBeam(Vector3 startPoint, Vector3 endPoint) {
    UpdateBeam(std::array{startPoint, endPoint});
    // Taken from the points as given, not from the lens or the raised heights.
    const Quaternion along = LookRotation(endPoint - startPoint);
    _StartPoint->SetRotation(along);
    _EndPoint->SetRotation(along);
}

void LaserBeamController::UpdateBeam(std::span<const Vector3> positions) {
    std::vector<Vector3>& points = _BeamLine->Points;
    points.assign(positions.begin(), positions.end());
    if (points.empty()) return;
    for (Vector3& point : points) point.y = std::max(point.y, _MinHeight);
    // Comes after the raising, so the lens keeps its own height even below the minimum.
    if (_Lens) points.front() = _Lens->Position();
    _StartPoint->SetPosition(points.front());
    _EndPoint->SetPosition(points.back());
}

std::vector<Vector3> LaserBeamController::UpdateBeamCurve(std::span<const Vector3> positions,
                                                          int resolutionPerSegment) {
    std::vector<Vector3> curve = GenerateCatmullRom(positions, resolutionPerSegment);
    // The line gets its own copy, so the curve returned has neither the raised heights nor the
    // lens in it.
    UpdateBeam(curve);
    return curve;
}

}  // namespace Entities
