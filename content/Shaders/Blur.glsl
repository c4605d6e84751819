// One direction of a Gaussian blur.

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

in vec2 vUv;
out vec4 oColor;

vec4 Pair(float share) {
    return texture(uTexture, vUv - uReach * share) + texture(uTexture, vUv + uReach * share);
}

void main() {
    oColor = texture(uTexture, vUv) * 0.24 + Pair(0.33) * 0.2 + Pair(0.67) * 0.12 + Pair(1.0) * 0.06;
}
#endif
