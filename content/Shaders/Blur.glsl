// One direction of a Gaussian blur. With GAMMA_CORRECTION the colours are mixed as light adds up, so a bright
// edge does not sink into a dark band.

#ifdef VERTEX
layout(location = 0) in vec2 aCorner;
out vec2 vUv;

void main() {
    vUv = aCorner * 0.5 + 0.5;
    gl_Position = vec4(aCorner, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
uniform sampler2D uTexture;
uniform vec2 uReach;
uniform bool GAMMA_CORRECTION;

in vec2 vUv;
out vec4 oColor;

vec4 Sample(vec2 uv) {
    vec4 colour = texture(uTexture, uv);
    return GAMMA_CORRECTION ? vec4(pow(colour.rgb, vec3(2.2)), colour.a) : colour;
}

vec4 Pair(float share) {
    return Sample(vUv - uReach * share) + Sample(vUv + uReach * share);
}

void main() {
    vec4 mixed = Sample(vUv) * 0.24 + Pair(0.33) * 0.2 + Pair(0.67) * 0.12 + Pair(1.0) * 0.06;
    oColor = GAMMA_CORRECTION ? vec4(pow(mixed.rgb, vec3(1.0 / 2.2)), mixed.a) : mixed;
}
#endif
