#version 130
// Adds a drop to the height (red channel) of the ripple state: a raised
// cosine bump of the given radius around center, scaled by strength.
// A radius of zero, every frame without a held button, passes the state
// through untouched.
//
// Every texel pays for this pass though a drop covers a few hundred: the
// state is read by texel, unfiltered, and a squared distance keeps the root
// and the cosine to the texels under the bump.

uniform sampler2D buffer;
uniform vec2 center;
uniform float radius;
uniform float strength;

const float kPi = 3.14159265;
// Height added at the centre of a drop per unit of strength, per frame.
const float kHeightPerStrength = 0.2;

void main() {
  vec2 uv = gl_TexCoord[0].st;
  vec4 state = texelFetch(buffer, ivec2(uv * vec2(textureSize(buffer, 0))), 0);
  vec2 offset = uv - center;
  if (dot(offset, offset) < radius * radius) {
    float bump = 1.0 - length(offset) / radius;
    bump = 0.5 - 0.5 * cos(bump * kPi);
    state.r += bump * strength * kHeightPerStrength;
  }
  gl_FragColor = state;
}
