#version 120
// One step of a damped wave equation on a height field. Red holds the
// height, green its velocity; blue and alpha pass through.
//
// The velocity follows the height's difference from its four neighbours at
// +-delta; the height then moves by the new velocity. This order keeps the
// step stable for every wavelength the grid holds. Velocity damping makes
// waves fade once input stops; the small height damping pulls the mean level
// back to zero, which the neighbour average alone never does, so a drop held
// for minutes cannot raise the surface without bound.

uniform sampler2D buffer;
uniform vec2 delta;

const float kVelocityDamping = 0.995;
const float kHeightDamping = 0.999;

void main() {
  vec2 uv = gl_TexCoord[0].st;
  vec4 state = texture2D(buffer, uv);
  float average = (texture2D(buffer, uv - vec2(delta.x, 0.0)).r + texture2D(buffer, uv + vec2(delta.x, 0.0)).r +
                   texture2D(buffer, uv - vec2(0.0, delta.y)).r + texture2D(buffer, uv + vec2(0.0, delta.y)).r) *
                  0.25;
  state.g = (state.g + (average - state.r) * 2.0) * kVelocityDamping;
  state.r = (state.r + state.g) * kHeightDamping;
  gl_FragColor = state;
}
