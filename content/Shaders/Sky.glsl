// A gradient down the picture, with stars that thin out towards the horizon.

#ifdef VERTEX
layout(location = 0) in vec2 aCorner;
out vec2 vPlace;

void main() {
    vPlace = aCorner * 0.5 + 0.5;
    gl_Position = vec4(aCorner, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
uniform vec4 uColors[8];
uniform float uLastColor, uStars, uAspect, uTime;

in vec2 vPlace;
out vec4 oColor;

vec3 Hash(vec2 cell) {
    vec3 mixed = fract(cell.xyx * vec3(0.1372, 0.1193, 0.0917));
    mixed += dot(mixed, mixed.yzx + 27.31);
    return fract((mixed.xxy + mixed.yzz) * mixed.zyx);
}

float Star() {
    vec2 grid = vec2((vPlace.x - 0.5) * uAspect, vPlace.y) * 30.0 + 100.0;
    vec3 chance = Hash(floor(grid));
    float size = mix(0.03, 0.075, chance.x * chance.y);
    float spot = 1.0 - smoothstep(size * 0.3, size, distance(fract(grid), chance.xy * 0.8 + 0.1));
    float twinkle = 0.75 + 0.25 * sin(uTime * (1.0 + chance.x * 2.0) + chance.y * 40.0);
    return spot * twinkle * step(0.7, chance.z) * smoothstep(0.4, 0.75, vPlace.y);
}

void main() {
    float place = (1.0 - vPlace.y) * uLastColor;
    vec4 color = uColors[0];
    for (int i = 1; i <= int(uLastColor); ++i) color = mix(color, uColors[i], clamp(place - float(i - 1), 0.0, 1.0));
    if (uStars > 0.0) color.rgb += vec3(1.0, 0.95, 0.85) * Star() * uStars;
    // A trace of noise hides the steps of a slow gradient.
    color.rgb += (Hash(gl_FragCoord.xy).x - 0.5) / 255.0;
    oColor = vec4(color.rgb * color.a, color.a);
}
#endif
