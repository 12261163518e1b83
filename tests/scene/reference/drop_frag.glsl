#version 120
// Adds a drop to the height (red channel) of the ripple state: a raised
// cosine bump of the given radius around center, scaled by strength.
// A radius of zero, every frame without a held button, passes the state
// through untouched.

uniform sampler2D buffer;
uniform vec2 center;
uniform float radius;
uniform float strength;

const float kPi = 3.14159265;
// Height added at the centre of a drop per unit of strength, per frame.
const float kHeightPerStrength = 0.2;

void main() {
  vec4 state = texture2D(buffer, gl_TexCoord[0].st);
  if (radius > 0.0) {
    float bump = max(0.0, 1.0 - distance(center, gl_TexCoord[0].st) / radius);
    bump = 0.5 - 0.5 * cos(bump * kPi);
    state.r += bump * strength * kHeightPerStrength;
  }
  gl_FragColor = state;
}
