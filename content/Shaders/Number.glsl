// A floating number: a row of glyphs on one quad, each picked from a strip of distance fields by its cell number and
// set after the one before it by its advance, as a text would be, with an outline. The quad is one unit square around
// its origin, in x and y; the row stands on its middle, whatever its width, and may reach past its sides, as a text
// may past its box.

#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aToWorld;
layout(location = 8) in vec4 aTint;
layout(location = 9) in vec4 aFloats;  // Flash, opacity, dim, glow.

uniform mat4 uViewProjection;

// How far past each side of the quad a row may reach, in heights.
const float MARGIN = 0.5;

out vec2 vPlace;  // Across in heights from the quad's middle; up from its bottom, in heights.
out vec4 vColor;

void main() {
    float width = length(aToWorld[0].xyz) / max(length(aToWorld[1].xyz), 1e-6);
    float widened = (width + 2.0 * MARGIN) / max(width, 1e-6);
    vec3 position = vec3(aPosition.x * widened, aPosition.yz);
    gl_Position = uViewProjection * aToWorld * vec4(position, 1.0);
    vPlace = vec2(position.x * width, aPosition.y + 0.5);
    vColor = vec4(aTint.rgb, aTint.a * aFloats.y);
}
#endif

#ifdef FRAGMENT
const int MAX_DIGITS = 32;
const int MAX_GLYPHS = 32;

uniform float _Digits[MAX_DIGITS];
uniform int _DigitCount;
uniform sampler2D _Glyphs;
uniform vec4 _GlyphsRect;  // The strip's corner and size on its page.
uniform float _GlyphsAdvances[MAX_GLYPHS];  // The strip's own: each glyph's advance, in heights.
uniform float _GlyphCount;  // The cells of the strip.
uniform float _Outline;  // How far out the outline reaches, in the field's values below the edge.
uniform vec4 _OutlineColor;

in vec2 vPlace;
in vec4 vColor;
out vec4 oColor;

int GlyphAt(int i) {
    return clamp(int(_Digits[i] + 0.5), 0, MAX_GLYPHS - 1);
}

void main() {
    int count = clamp(_DigitCount, 0, MAX_DIGITS);
    if (count == 0) discard;
    vec2 page = vec2(textureSize(_Glyphs, 0));
    float cell = _GlyphsRect.z * page.x / _GlyphCount / (_GlyphsRect.w * page.y);  // A cell's width, in heights.

    float row = 0.0;
    for (int i = 0; i < count; ++i) row += _GlyphsAdvances[GlyphAt(i)];
    // A glyph may reach over its neighbours' advances; where two overlap, the one that is further inside shows.
    float field = 0.0;
    float pen = -row * 0.5;
    for (int i = 0; i < count; ++i) {
        int glyph = GlyphAt(i);
        float advance = _GlyphsAdvances[glyph];
        float fromMiddle = vPlace.x - (pen + advance * 0.5);
        if (abs(fromMiddle) < cell * 0.5) {
            vec2 inStrip = vec2((float(glyph) + 0.5 + fromMiddle / cell) / _GlyphCount, clamp(vPlace.y, 0.0, 1.0));
            field = max(field, texture(_Glyphs, _GlyphsRect.xy + inStrip * _GlyphsRect.zw).r);
        }
        pen += advance;
    }

    float soft = max(fwidth(field) * 0.5, 0.001);
    float face = smoothstep(0.5 - soft, 0.5 + soft, field);
    float edge = 0.5 - _Outline;
    float whole = smoothstep(edge - soft, edge + soft, field);
    vec4 line = vec4(_OutlineColor.rgb, 1.0) * _OutlineColor.a;
    oColor = mix(line, vec4(vColor.rgb, 1.0), face) * whole * vColor.a;
}
#endif
