// A picture of the interface, shaded by a UIColorizedEffect and revealed by a PaintAnim. The inputs are Interface's.

#ifdef VERTEX
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 inTint;
layout(location = 2) in vec4 inFade;
layout(location = 3) in vec2 inUv;
layout(location = 4) in vec4 inMapPlace;
layout(location = 5) in vec4 inShine;
layout(location = 6) in vec4 inMidtone;
layout(location = 7) in vec4 inClip;
layout(location = 8) in vec3 inMode;
uniform mat4 uViewProjection;
uniform vec4 uTint;
#define VARYING out
#else
#define VARYING in
#endif

VARYING vec4 tint;
VARYING vec4 places;  // In the picture, and in the map.
VARYING vec4 clip;
flat VARYING vec4 shading;  // Shininess, roughness, the boost of the mid-tones, and the texture's unit.

#ifdef VERTEX
void main() {
    gl_Position = uViewProjection * vec4(position, 1.0);
    tint = inTint * inFade * uTint;
    places = vec4(inUv, inMapPlace.xy);
    clip = inClip;
    shading = vec4(inShine.xy, inMidtone.y, inMode.y);
}
#endif

#ifdef FRAGMENT
uniform sampler2D uTexture0, uTexture1, uTexture2, uTexture3, _BlendMap;
uniform vec4 _BlendMapRect;
uniform float _BlendParam, _BlendRadius;
out vec4 result;

vec4 Picture(int unit) {
    vec4 pages[5] = vec4[](vec4(1.0), texture(uTexture0, places.xy), texture(uTexture1, places.xy),
                           texture(uTexture2, places.xy), texture(uTexture3, places.xy));
    return pages[unit + 1];
}

void main() {
    vec4 texel = Picture(int(shading.w));
    vec3 base = texel.rgb / max(texel.a, 1e-4);
    float brightness = dot(base, vec3(0.3, 0.59, 0.11));
    base += shading.z * base * (1.0 - base);
    vec3 color = base * tint.rgb + shading.x * pow(max(brightness, 1e-4), mix(24.0, 3.0, shading.y));

    // The wet edge starts before the darkest value and ends past the brightest.
    float radius = max(_BlendRadius, 1e-3);
    float turn = texture(_BlendMap, _BlendMapRect.xy + places.zw * _BlendMapRect.zw).r;
    float painted = clamp((_BlendParam * (1.0 + radius) - turn) / radius, 0.0, 1.0);
    if (clip.z > 0.0 && any(greaterThan(abs(clip.xy), clip.zw))) painted = 0.0;
    result = vec4(min(color, 1.0), 1.0) * texel.a * tint.a * painted;
}
#endif
