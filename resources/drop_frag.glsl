#version 130
// Adds a drop to the height (red channel) of the ripple state: a raised
// cosine bump of the given radius around center, scaled by strength.
// A radius of zero, every frame without a held button, passes the state
// through untouched.
//
// Every texel pays for this pass though a drop covers a few hundred, and the
// bump's arithmetic runs on every texel whether or not it is under the drop:
// the state is read by texel, unfiltered, and the bump is a polynomial in the
// squared distance, with no root and no cosine.

uniform sampler2D buffer;
uniform vec2 center;
uniform float radius;
uniform float strength;

// Height added at the centre of a drop per unit of strength, per frame.
const float kHeightPerStrength = 0.2;

// 0.5 + 0.5 * cos(pi * sqrt(u)) for u in [0, 1], within 3e-7 in single
// precision.
float bump(float u) {
  return ((((((0.000796839107 * u - 0.0126791429) * u + 0.117514511) * u - 0.667579011) * u + 2.02934737) * u -
           2.46740056) *
              u +
          0.999999994);
}

void main() {
  vec2 uv = gl_TexCoord[0].st;
  vec4 state = texelFetch(buffer, ivec2(uv * vec2(textureSize(buffer, 0))), 0);
  vec2 offset = uv - center;
  float squared = dot(offset, offset);
  if (squared < radius * radius) {
    state.r += bump(squared / (radius * radius)) * strength * kHeightPerStrength;
  }
  gl_FragColor = state;
}
