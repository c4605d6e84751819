// Glows, shadows, particles, lines and sprites. The shape comes with each vertex, so that they all draw together.

// As in EffectShape.
const int GLOW = 0, DISC = 1, RING = 2, STAR = 3, SQUARE = 4, PUFF = 5, SHADOW = 6;
const int SOFT_LINE = 7, SOLID_LINE = 8, DASHED_LINE = 9, PICTURE = 10;

#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aStyle;  // Shape, additive, core.

uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec4 uFog;
uniform vec2 uFogRange;

out vec2 vUv;
out vec4 vColor;
flat out vec3 vStyle;

void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vUv = aUv;
    vStyle = aStyle;
    // Light carries further through fog than shade does.
    float fog = smoothstep(uFogRange.x, uFogRange.y, distance(aPosition, uEye)) * uFog.a;
    vColor = vec4(aColor.rgb, aColor.a * (1.0 - fog * (1.0 - 0.6 * aStyle.y)));
}
#endif

#ifdef FRAGMENT
uniform sampler2D uTexture;
uniform float uAlphaCutoff;  // Above 0 only for a sprite mask, which leaves out what is fainter.

in vec2 vUv;
in vec4 vColor;
flat in vec3 vStyle;
out vec4 oColor;

float Inside(float edge, float softness, float value) {
    return clamp((edge - value) / softness, 0.0, 1.0);
}

float Coverage(int shape, float radius, vec2 pixel) {
    float inward = max(1.0 - radius, 0.0);
    float soft = max(pixel.x, pixel.y);
    vec2 away = abs(vUv);
    if (shape == GLOW) return inward * inward * (1.6 - 0.6 * inward);
    if (shape == DISC) return Inside(1.0, soft, radius);
    if (shape == RING) return Inside(1.0, soft + 0.02, radius) * pow(smoothstep(0.55, 0.95, radius), 3.0);
    if (shape == STAR) return Inside(1.0, 0.2, sqrt(away.x) + sqrt(away.y)) + inward * inward * 0.4;
    if (shape == SQUARE) return Inside(1.0, soft, max(away.x, away.y));
    if (shape == PUFF) return smoothstep(0.0, 0.7, inward);
    if (shape == SHADOW) return smoothstep(0.0, 0.4, inward);
    if (shape == SOFT_LINE) return inward * inward * (3.0 - 2.0 * inward);
    float line = Inside(1.0, pixel.y, radius);
    if (shape == SOLID_LINE) return line;
    return line * Inside(1.2, pixel.x, abs(mod(vUv.x, 4.0) - 2.0));
}

void main() {
    int shape = int(vStyle.x + 0.5);
    vec2 pixel = fwidth(vUv) + 1e-5;
    vec4 color;
    if (shape == PICTURE) {
        color = texture(uTexture, vUv) * vec4(vColor.rgb, 1.0);
    } else {
        float radius = shape >= SOFT_LINE ? abs(vUv.y) : length(vUv);
        float core = (1.0 - smoothstep(0.14, 0.3, radius)) * vStyle.z;
        color = mix(vec4(vColor.rgb, 1.0) * min(Coverage(shape, radius, pixel), 1.0), vec4(1.0), core);
    }
    oColor = color * vec4(1.0, 1.0, 1.0, 1.0 - vStyle.y) * vColor.a;
    if (oColor.a < uAlphaCutoff) discard;
}
#endif
