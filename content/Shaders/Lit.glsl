// Meshes: one light with ambience and a rim, a few lamps, and fog.

#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aUvAndEmission;
layout(location = 4) in mat4 aToWorld;
layout(location = 8) in vec4 aTint;
layout(location = 9) in vec4 aFloats;  // Flash, opacity, dim, glow.

uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uToLight;
uniform vec4 uLight, uAmbient, uBounce, uRim, uFlashColor;
uniform vec4 uSurface;  // Emission, rim, fog, additive.

out vec3 vPosition;
out vec4 vColor;
out vec3 vLampResponse;
flat out vec3 vNormal;

void main() {
    vPosition = (aToWorld * vec4(aPosition, 1.0)).xyz;
    gl_Position = uViewProjection * vec4(vPosition, 1.0);

    // Dividing by the squared scale keeps normals true on a squashed model.
    mat3 axes = mat3(aToWorld);
    vec3 squaredScale = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
    vNormal = normalize(axes * (aNormal / max(squaredScale, 1e-8)));

    vec3 paint = aColor.rgb * aTint.rgb;
    float dim = clamp(aFloats.z, 0.0, 1.0);
    paint = mix(paint, dot(paint, vec3(0.3, 0.5, 0.2)) * vec3(0.55, 0.55, 0.68), dim);
    float emission = clamp(max(aUvAndEmission.z, uSurface.x), 0.0, 1.0) * (1.0 - dim);

    float facing = dot(vNormal, uToLight);
    vec3 light = mix(uBounce.rgb, uAmbient.rgb, vNormal.y * 0.5 + 0.5) + uLight.rgb * max(facing * 0.8 + 0.2, 0.0);
    float edge = 1.0 - abs(dot(vNormal, normalize(uEye - vPosition)));
    vec3 lit = paint * light + uRim.rgb * (paint * 0.6 + 0.4) * (uRim.a * uSurface.y * edge * edge * edge);

    // A part that half glows, such as a gem, keeps pale facets on its lit side.
    lit += emission * smoothstep(0.1, 0.9, facing) * 0.6 * (1.0 - paint);

    vec3 color = mix(lit, paint, emission) + paint * aFloats.w;
    float flash = clamp(aFloats.x, 0.0, 1.0) * uFlashColor.a;
    vColor = vec4(mix(color, uFlashColor.rgb, flash), aColor.a * aTint.a * clamp(aFloats.y, 0.0, 1.0));
    vLampResponse = (paint * 0.8 + 0.12) * (1.0 - emission) * (1.0 - flash);
}
#endif

#ifdef FRAGMENT
uniform vec3 uEye;
uniform vec4 uFog;
uniform vec2 uFogRange;
uniform vec4 uSurface;
uniform vec4 uLampPlaces[4];  // w is one over the range.
uniform vec4 uLampColors[4];

in vec3 vPosition;
in vec4 vColor;
in vec3 vLampResponse;
flat in vec3 vNormal;
out vec4 oColor;

void main() {
    vec3 lamps = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        vec3 toLamp = uLampPlaces[i].xyz - vPosition;
        float reach = max(length(toLamp), 1e-4);
        float nearness = max(1.0 - reach * uLampPlaces[i].w, 0.0);
        lamps += uLampColors[i].rgb * (nearness * nearness * max(dot(vNormal, toLamp) / reach * 0.6 + 0.4, 0.0));
    }
    float fog = smoothstep(uFogRange.x, uFogRange.y, distance(vPosition, uEye)) * uFog.a * uSurface.z;
    // What is bright already takes less, so that pale stone beside a lamp keeps its facets.
    vec3 lit = vColor.rgb + vLampResponse * lamps * (1.0 - 0.8 * min(vColor.rgb, 1.0));
    vec3 color = mix(lit, uFog.rgb * (1.0 - uSurface.w), fog);
    oColor = vec4(color, 1.0 - uSurface.w) * vColor.a;
}
#endif
