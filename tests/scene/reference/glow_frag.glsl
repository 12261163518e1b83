#version 120
// A soft warm glow around the cursor: one division per texel.

uniform vec2 resolution;
uniform vec2 mouse;

const vec3 kGlowColour = vec3(1.0, 0.75, 0.45);
// Squared distance, in window heights, at which the glow has halved.
const float kHalfRadiusSquared = 0.004;

void main() {
  vec2 offset = gl_TexCoord[0].st - mouse;
  offset.x *= resolution.x / resolution.y;
  float glow = kHalfRadiusSquared / (dot(offset, offset) + kHalfRadiusSquared);
  gl_FragColor = vec4(kGlowColour * glow, 1.0);
}
