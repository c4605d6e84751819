// A floating number: a row of glyphs on one quad, each picked from a strip of distance fields by its cell number, with
// an outline. The quad is one unit square around its origin, in x and y; its width holds _DigitCount glyphs.

#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aToWorld;
layout(location = 8) in vec4 aTint;
layout(location = 9) in vec4 aFloats;  // Flash, opacity, dim, glow.

uniform mat4 uViewProjection;

out vec2 vPlace;
out vec4 vColor;

void main() {
    gl_Position = uViewProjection * aToWorld * vec4(aPosition, 1.0);
    vPlace = aPosition.xy + 0.5;
    vColor = vec4(aTint.rgb, aTint.a * aFloats.y);
}
#endif

#ifdef FRAGMENT
const int MAX_DIGITS = 32;

uniform float _Digits[MAX_DIGITS];
uniform int _DigitCount;
uniform sampler2D _Glyphs;
uniform vec4 _GlyphsRect;  // The strip's corner and size on its page.
uniform float _GlyphCount;  // The cells of the strip.
uniform float _Outline;  // How far out the outline reaches, in the field's values below the edge.
uniform vec4 _OutlineColor;

in vec2 vPlace;
in vec4 vColor;
out vec4 oColor;

void main() {
    int count = clamp(_DigitCount, 0, MAX_DIGITS);
    if (count == 0) discard;
    float across = clamp(vPlace.x, 0.0, 1.0) * float(count);
    int index = min(int(across), count - 1);
    vec2 inCell = vec2((_Digits[index] + across - float(index)) / _GlyphCount, clamp(vPlace.y, 0.0, 1.0));
    float field = texture(_Glyphs, _GlyphsRect.xy + inCell * _GlyphsRect.zw).r;

    float soft = max(fwidth(field) * 0.5, 0.001);
    float face = smoothstep(0.5 - soft, 0.5 + soft, field);
    float edge = 0.5 - _Outline;
    float whole = smoothstep(edge - soft, edge + soft, field);
    vec4 line = vec4(_OutlineColor.rgb, 1.0) * _OutlineColor.a;
    oColor = mix(line, vec4(vColor.rgb, 1.0), face) * whole * vColor.a;
}
#endif
