// Pictures, panels, glows and glyphs in one shader, so that a whole screen is one draw call. See UIMesh.h.

#ifdef VERTEX
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 inTint;
layout(location = 2) in vec4 inFade;
layout(location = 3) in vec2 inUv;
layout(location = 4) in vec4 inChannel1;
layout(location = 5) in vec4 inChannel2;
layout(location = 6) in vec4 inChannel3;
layout(location = 7) in vec4 inClip;
layout(location = 8) in vec3 inMode;
uniform mat4 uViewProjection;
uniform vec4 uTint;
#define VARYING out
#else
#define VARYING in
#endif

VARYING vec4 tint;
VARYING vec4 places;  // The texture coordinates, and the place in the mask.
flat VARYING vec4 fade;
flat VARYING vec4 channel1;
flat VARYING vec4 channel2;
flat VARYING vec4 channel3;
flat VARYING vec3 mask;  // Half its size, and the radius of its corners.
flat VARYING ivec2 mode;

#ifdef VERTEX
void main() {
    gl_Position = uViewProjection * vec4(position, 1.0);
    tint = inTint;
    places = vec4(inUv, inClip.xy);
    fade = inFade * uTint;
    channel1 = inChannel1;
    channel2 = inChannel2;
    channel3 = inChannel3;
    mask = vec3(inClip.zw, inMode.z);
    mode = ivec2(inMode.xy);
}
#endif

#ifdef FRAGMENT
const int PICTURE = 0, PANEL = 1, GLOW = 2;
const float LIP_SHADE = 0.62;

uniform sampler2D uTexture0, uTexture1, uTexture2, uTexture3;
uniform float Saturation;
uniform float uAdditive;
out vec4 result;

vec4 Sample(vec2 uv) {
    if (mode.y == 0) return texture(uTexture0, uv);
    if (mode.y == 1) return texture(uTexture1, uv);
    if (mode.y == 2) return texture(uTexture2, uv);
    if (mode.y == 3) return texture(uTexture3, uv);
    return vec4(1.0);
}

// The distance to a rounded box; negative inside.
float Box(vec2 point, vec2 halfSize, float radius) {
    radius = clamp(radius, 0.0, min(halfSize.x, halfSize.y));
    vec2 corner = abs(point) - halfSize + radius;
    return length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - radius;
}

float Inside(float away, float pixel) {
    return clamp(0.5 - away / pixel, 0.0, 1.0);
}

// How much a value changes from one pixel to the next.
float PerPixel(vec2 value) {
    return max(0.5 * (length(dFdx(value)) + length(dFdy(value))), 1e-7);
}

vec4 Panel(vec2 point, float pixel) {
    vec2 halfSize = channel1.xy;
    float radius = channel1.z, outline = channel1.w;
    float lip = channel2.x, highlight = channel2.y, softness = channel2.z, solid = 1.0 - channel2.w;

    // The face lies on the body, and both are outlined.
    vec2 facePoint = point - vec2(0.0, lip / 2.0);
    vec2 faceSize = halfSize - vec2(0.0, lip / 2.0);
    float body = Box(point, halfSize, radius);
    float face = Box(facePoint, faceSize, radius);

    float inset = outline + min(faceSize.y * 0.14, 5.0);
    vec2 glossSize = vec2(faceSize.x - inset - 1.0, faceSize.y * 0.34);
    float gloss = Box(facePoint - vec2(0.0, faceSize.y - inset - glossSize.y), glossSize, radius - inset * 0.6);

    float onFace = Inside(face, pixel);
    vec3 fill = mix(tint.rgb, vec3(1.0), highlight * Inside(gloss, pixel));
    fill *= lip > 0.0 ? mix(LIP_SHADE, 1.0, onFace) : 1.0;

    float open = Inside(face + outline, pixel) + (1.0 - onFace) * Inside(body + outline, pixel);
    vec4 line = vec4(channel3.rgb, 1.0) * channel3.a;
    vec4 color = mix(line, vec4(fill, 1.0) * solid, outline > 0.0 ? min(open, 1.0) : 1.0);
    float cover = Inside(body, pixel + softness);
    return color * (softness > 0.0 ? smoothstep(0.0, 1.0, cover) : cover);
}

// Channel 1: the width of the field in texture coordinates, how far to grow the glyph as a fraction of that width,
// and 1 for an outline, whose colour is then in channel 3.
vec4 Glyph(float field, float pixel, float alpha) {
    float away = (128.0 / 255.0 - field) * channel1.x;
    float cover = Inside(away - channel1.y * channel1.x, pixel);
    // An outline would show through a fading face, and turn it grey.
    if (alpha < 0.99) cover *= 1.0 - channel1.z * Inside(away + pixel / 2.0, pixel);
    return mix(vec4(tint.rgb, 1.0), vec4(channel3.rgb, 1.0) * channel3.a, channel1.z) * cover;
}

void main() {
    vec2 uv = places.xy;
    float pixel = PerPixel(uv);
    float maskPixel = PerPixel(places.zw);
    float alpha = tint.a * fade.a;

    vec4 color;
    if (mode.x == PANEL) {
        color = Panel(uv, pixel);
    } else if (mode.x == GLOW) {
        color = vec4(tint.rgb, 1.0 - channel1.y) * pow(max(1.0 - length(uv), 0.0), channel1.x);
    } else {
        vec4 texel = Sample(uv);
        color = mode.x == PICTURE ? texel * vec4(tint.rgb, 1.0) : Glyph(texel.r, pixel, alpha);
    }

    if (mask.x > 0.0) alpha *= Inside(Box(places.zw, mask.xy, mask.z), maskPixel);
    color.rgb = mix(vec3(dot(color.rgb, vec3(0.3, 0.59, 0.11))), color.rgb, Saturation);
    result = color * vec4(fade.rgb, 1.0 - uAdditive) * alpha;
}
#endif
