#version 130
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
//
// The state is read texel by texel: no filter runs, so every value read is
// exact and costs one load. A neighbour beyond the edge is the edge texel, as
// the buffers' clamp-to-edge wrap would give.

uniform sampler2D buffer;
uniform vec2 delta;

const float kWaveSpeed = 1.5;
const float kViscosity = 0.2;
const float kVelocityDamping = 0.995;
const float kHeightDamping = 0.999;

void main() {
  ivec2 size = textureSize(buffer, 0);
  ivec2 texel = ivec2(gl_TexCoord[0].st * vec2(size));
  ivec2 step = ivec2(delta * vec2(size) + 0.5);
  ivec2 low = max(texel - step, 0);
  ivec2 high = min(texel + step, size - 1);
  vec4 state = texelFetch(buffer, texel, 0);
  vec2 average = (texelFetch(buffer, ivec2(low.x, texel.y), 0).rg + texelFetch(buffer, ivec2(high.x, texel.y), 0).rg +
                  texelFetch(buffer, ivec2(texel.x, low.y), 0).rg + texelFetch(buffer, ivec2(texel.x, high.y), 0).rg) *
                 0.25;
  state.g = (state.g + (average.r - state.r) * kWaveSpeed + (average.g - state.g) * kViscosity) * kVelocityDamping;
  state.r = (state.r + state.g) * kHeightDamping;
  gl_FragColor = state;
}
