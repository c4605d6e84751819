/*
 * Turns a recipe of nested parts into one flat-shaded mesh. Each part is gathered as loose
 * triangles in its own space, nested parts and models included, then tapered and painted, sized,
 * roughened, and copied into the piece of its parent. ComposeMesh turns the outermost piece into
 * vertices with normals. Randomness comes from a generator seeded per part and handed down through
 * the steps, so the order in which they draw from it is part of how a model looks.
 */
#include "Engine/Rendering/MeshPart.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <numeric>

#include "Engine/Math/Math.h"
#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/MeshShapes.h"

namespace Engine {

REFLECT_STRUCT(MeshPart) {
    FIELD(Shape);
    FIELD(Profile);
    FIELD(Outline);
    FIELD(Model);
    FIELD(Parts);
    FIELD(Sides);
    FIELD(Detail);
    FIELD(Thickness);
    FIELD(Taper);
    FIELD(Color);
    FIELD(Top);
    FIELD(Emission);
    FIELD(Mottle);
    FIELD(Size);
    FIELD(Jitter);
    FIELD(Turn);
    FIELD(At);
    FIELD(Repeat);
    FIELD(Step);
    FIELD(Radial);
    FIELD(Mirror);
    FIELD(Scatter);
    FIELD(Vary);
    FIELD(Spin);
    FIELD(Seed);
}

namespace {

struct Corner {
    Vector3 Position;
    Color Paint = Color::WHITE;
    float Emission = 0;
};

/// Loose triangles, three corners each, and the decals that go with them.
struct Piece {
    // The length stays a multiple of three: the steps below find a triangle's first or last corner
    // by the index modulo 3.
    std::vector<Corner> Corners;
    std::vector<MeshDecal> Decals;

    void AddShape(const MeshShapes::Corners& positions) {
        for (const Vector3& position : positions) Corners.push_back({position});
    }

    void AddModel(const MeshData& model) {
        for (const std::vector<uint32_t>& indices : model.SubMeshes) {
            for (const uint32_t i : indices) {
                Corners.push_back({model.Positions.at(i), i < model.Colors.size() ? model.Colors[i] : Color::WHITE,
                                   i < model.Emissions.size() ? model.Emissions[i] : 0});
            }
        }
        Decals.insert(Decals.end(), model.Decals.begin(), model.Decals.end());
    }

    void AddCopy(const Piece& piece, const Matrix4& matrix) {
        // A mirroring matrix turns triangles inside out. Swapping the last two corners of each,
        // once both have been moved, makes them face outwards again.
        const bool mirrored = glm::determinant(matrix) < 0;
        for (size_t i = 0; i < piece.Corners.size(); ++i) {
            Corner& corner = Corners.emplace_back(piece.Corners[i]);
            corner.Position = MultiplyPoint(matrix, corner.Position);
            if (mirrored && i % 3 == 2) std::swap(corner, Corners[Corners.size() - 2]);
        }
        for (const MeshDecal& decal : piece.Decals) Decals.push_back(decal.Transformed(matrix));
    }
};

Vector3 Stray(RandomGenerator& random, Vector3 reach) {
    // The braces make the three draws run from left to right; as arguments of a plain call their
    // order would be up to the compiler, and models could differ between builds.
    return reach * Vector3{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
}

void AddPrimitive(Piece& piece, const MeshPart& part) {
    using namespace MeshShapes;
    switch (part.Shape) {
        case PartShape::None: return;
        case PartShape::Box:
            return piece.AddShape(Extruded({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}));
        case PartShape::Ball: return piece.AddShape(Ball(part.Detail));
        case PartShape::Sphere: return piece.AddShape(Sphere(part.Sides));
        case PartShape::Dome: return piece.AddShape(Dome(part.Sides));
        case PartShape::Cylinder: return piece.AddShape(Turned({{0.5f, -0.5f}, {0.5f, 0.5f}}, part.Sides));
        case PartShape::Cone: return piece.AddShape(Turned({{0.5f, -0.5f}, {0, 0.5f}}, part.Sides));
        case PartShape::Gem: return piece.AddShape(Turned({{0, -0.5f}, {0.5f, -0.1f}, {0, 0.5f}}, part.Sides));
        case PartShape::Torus: return piece.AddShape(Torus(part.Sides, part.Thickness));
        case PartShape::Disc: return piece.AddShape(Turned({{0.5f, 0}}, part.Sides));
        case PartShape::Plane: return piece.AddShape(MeshShapes::Plane(part.Detail));
        case PartShape::Glow: return piece.Decals.push_back({DecalKind::Glow});
        case PartShape::Pool: return piece.Decals.push_back({DecalKind::Pool});
        case PartShape::Shadow:
            // TaperAndPaint multiplies this by the part's colour. Starting from white lets a given
            // colour come through unchanged, where SHADE would darken it.
            return piece.Decals.push_back({DecalKind::Shadow, part.Color ? Color::WHITE : MeshDecal::SHADE});
    }
}

// Works on everything the part has gathered, so height runs from the lowest to the highest corner
// of the whole piece, not of each nested part. With a Taper of 0.5, a corner halfway up has its x
// and z scaled by 0.75. Decals take the bottom colour alone.
void TaperAndPaint(Piece& piece, const MeshPart& part, RandomGenerator& random) {
    const Color bottom = part.Color.value_or(Color::WHITE);
    for (MeshDecal& decal : piece.Decals) decal.Tint = decal.Tint * bottom;
    if (piece.Corners.empty()) return;

    // These are copies of the two corners, so they stay valid while the loop changes the
    // originals.
    const auto [lowest, highest] = std::ranges::minmax(piece.Corners, {}, [](const Corner& c) { return c.Position.y; });
    float shade = 1;
    for (size_t i = 0; i < piece.Corners.size(); ++i) {
        Corner& corner = piece.Corners[i];
        const float height = Math::InverseLerp(lowest.Position.y, highest.Position.y, corner.Position.y);
        const float width = Math::Lerp(1, part.Taper, height);
        // Drawn at a triangle's first corner and kept for the other two, so that each face has one
        // even brightness.
        if (i % 3 == 0) shade = 1 + random.Range(-part.Mottle, part.Mottle);
        corner.Position *= Vector3(width, 1, width);
        corner.Paint = corner.Paint * Lerp(bottom, part.Top.value_or(bottom), height) * Color{shade, shade, shade};
        // A part can raise the glow of its model or nested parts, but not lower it.
        corner.Emission = std::max(corner.Emission, part.Emission);
    }
}

/// A corner's place decides where it goes, so that the faces which meet there stay joined.
void Roughen(Piece& piece, Vector3 reach, uint64_t seed) {
    for (Corner& corner : piece.Corners) {
        uint64_t hash = seed;
        // Rounding to about a thousandth of a unit gives corners the same hash when they differ
        // only by a small arithmetic error.
        for (int axis = 0; axis < 3; ++axis) hash = hash * 1000003 + Math::RoundToInt(corner.Position[axis] * 997.0);
        RandomGenerator random(hash);
        corner.Position += Stray(random, reach);
    }
}

// Makes Repeat copies on each of Radial spokes, and all of that twice when mirrored: Mirror X,
// Radial 4 and Repeat 3 give 24. A Repeat or Radial of 0 gives none. Every copy draws its own
// strays, so a mirrored half is not an exact reflection once Scatter, Spin or Vary is set.
void AddCopies(Piece& whole, const Piece& piece, const MeshPart& part, RandomGenerator& random) {
    std::vector<Matrix4> sides{Matrix4(1)};
    if (part.Mirror != MirrorAxis::None) {
        // X, Y and Z become 0, 1 and 2, the place on the matrix diagonal that is negated.
        const int axis = static_cast<int>(part.Mirror) - static_cast<int>(MirrorAxis::X);
        sides.emplace_back(1)[axis][axis] = -1;
    }
    for (const Matrix4& side : sides) {
        for (int spoke = 0; spoke < part.Radial; ++spoke) {
            // Applied after the copy's own placement, so At decides how far from the y axis a ring
            // of copies stands. With Radial 4 the spokes are at 0, 90, 180 and 270 degrees.
            const Matrix4 around = side * glm::mat4_cast(AngleAxis(360.0f * spoke / part.Radial, Vectors::UP));
            for (int i = 0; i < part.Repeat; ++i) {
                const Vector3 position = part.At + part.Step * static_cast<float>(i) + Stray(random, part.Scatter);
                const Quaternion turn = AngleAxis(random.Range(-part.Spin, part.Spin), Vectors::UP) * part.Turn;
                const Vector3 scale(1 + random.Range(-part.Vary, part.Vary));
                whole.AddCopy(piece, around * ComposeMatrix(position, turn, scale));
            }
        }
    }
}

void AddParts(Piece& whole, const std::vector<MeshPart>& parts) {
    for (size_t index = 0; index < parts.size(); ++index) {
        const MeshPart& part = parts[index];
        // Without a Seed, the place in the list serves as one: neighbours differ, but moving a
        // part to another place changes its random details.
        RandomGenerator random(part.Seed != 0 ? part.Seed : ~index);
        Piece piece;
        AddPrimitive(piece, part);
        piece.AddShape(MeshShapes::Turned(part.Profile, part.Sides));
        piece.AddShape(MeshShapes::Extruded(part.Outline));
        if (part.Model) piece.AddModel(part.Model->Data());
        AddParts(piece, part.Parts);
        TaperAndPaint(piece, part, random);

        Piece sized;
        sized.AddCopy(piece, glm::scale(Matrix4(1), part.Size));
        // Comes after sizing, so Jitter is a distance that Size does not stretch. The seed is
        // drawn only when there is jitter, so turning it on also changes the strays of the copies
        // that follow.
        if (part.Jitter != Vectors::ZERO) Roughen(sized, part.Jitter, random.NextBits());
        AddCopies(whole, sized, part, random);
    }
}

}  // namespace

MeshData ComposeMesh(const std::vector<MeshPart>& parts) {
    Piece whole;
    AddParts(whole, parts);

    MeshData mesh{.Decals = std::move(whole.Decals)};
    for (size_t i = 0; i + 2 < whole.Corners.size(); i += 3) {
        const std::span triangle(&whole.Corners[i], 3);
        const Vector3 normal =
            Cross(triangle[1].Position - triangle[0].Position, triangle[2].Position - triangle[0].Position);
        // Tips and poles leave triangles without area.
        if (SqrMagnitude(normal) < 1e-14f) continue;
        // All three corners share the face's normal, which gives the flat shading. Its direction
        // follows the order of the corners, hence the care that AddCopy takes with mirrored
        // pieces.
        mesh.Normals.insert(mesh.Normals.end(), 3, glm::normalize(normal));
        for (const Corner& corner : triangle) {
            mesh.Positions.push_back(corner.Position);
            mesh.Colors.push_back(corner.Paint);
            mesh.Emissions.push_back(corner.Emission);
        }
    }
    // No vertex is shared between triangles, so the indices just count up. There is exactly one
    // sub-mesh, even when no triangle is left.
    std::vector<uint32_t>& indices = mesh.SubMeshes.emplace_back(mesh.Positions.size());
    std::iota(indices.begin(), indices.end(), 0);
    return mesh;
}

}  // namespace Engine
