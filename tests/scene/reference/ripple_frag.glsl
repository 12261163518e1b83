#version 120
// One step of a damped wave equation on a height field. Red holds the
// height, green its velocity; blue and alpha pass through.
//
// The velocity follows the height's difference from its four neighbours at
// +-delta, then the height moves by the new velocity; with kWaveSpeed below 2
// this stays stable for every wavelength the grid holds. Three kinds of
// damping, each for a reason:
// - kVelocityDamping makes waves fade once input stops;
// - kViscosity pulls each velocity toward its neighbours', which calms the
//   shortest waves (a few texels long, left in the wake of a moving drop)
//   much faster than the long ones that read as ripples;
// - kHeightDamping pulls the mean level back to zero, which the neighbour
//   average alone never does, so a drop held for minutes cannot raise the
//   surface without bound.

uniform sampler2D buffer;
uniform vec2 delta;

const float kWaveSpeed = 1.5;
const float kViscosity = 0.2;
const float kVelocityDamping = 0.995;
const float kHeightDamping = 0.999;

void main() {
  vec2 uv = gl_TexCoord[0].st;
  vec4 state = texture2D(buffer, uv);
  vec2 average = (texture2D(buffer, uv - vec2(delta.x, 0.0)).rg + texture2D(buffer, uv + vec2(delta.x, 0.0)).rg +
                  texture2D(buffer, uv - vec2(0.0, delta.y)).rg + texture2D(buffer, uv + vec2(0.0, delta.y)).rg) *
                 0.25;
  state.g = (state.g + (average.r - state.r) * kWaveSpeed + (average.g - state.g) * kViscosity) * kVelocityDamping;
  state.r = (state.r + state.g) * kHeightDamping;
  gl_FragColor = state;
}
