// A shield: clear in the middle and bright at the edge. It fills from the bottom and breaks up facet by facet.
// The mesh is expected to be one unit high, around its origin.

#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 4) in mat4 aToWorld;
layout(location = 8) in vec4 aTint;
layout(location = 9) in vec4 aFloats;  // Flash, opacity, break, fill.

uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec4 uFlashColor;

out vec4 vColor;
out float vBelowFill;

void main() {
    float chance = fract(sin(dot(aNormal, vec3(41.3, 27.1, 63.7))) * 917.0);
    vec3 position = (aToWorld * vec4(aPosition + aNormal * aFloats.z * chance * 0.25, 1.0)).xyz;
    gl_Position = uViewProjection * vec4(position, 1.0);

    float edge = 1.0 - abs(dot(normalize(mat3(aToWorld) * aNormal), normalize(uEye - position)));
    float strength = 0.05 + 0.07 * chance + 0.75 * edge * edge + 0.35 * aFloats.x;
    float whole = clamp((chance * 0.7 + 0.3 - aFloats.z) / 0.3, 0.0, 1.0);
    vColor = vec4(mix(aTint.rgb, uFlashColor.rgb, aFloats.x), strength * whole * aTint.a * aFloats.y);
    vBelowFill = aFloats.w * 1.15 - 0.51 - aPosition.y;
}
#endif

#ifdef FRAGMENT
in vec4 vColor;
in float vBelowFill;
out vec4 oColor;

void main() {
    float seam = 1.0 + 3.0 * (1.0 - smoothstep(0.0, 0.1, vBelowFill));
    oColor = vec4(vColor.rgb, 0.5) * min(vColor.a * seam, 1.0) * step(0.0, vBelowFill);
}
#endif
