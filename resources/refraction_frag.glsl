#version 120
// The picture seen through the rippling surface: each texel looks up the
// picture displaced along the height field's slope, and slopes that face
// the light catch a highlight so that a ripple reads even over dark sea.

uniform sampler2D buffer;
uniform sampler2D tex;
uniform vec2 pixel;

// Picture displacement, in texture coordinates, per unit of slope; a steep
// bow wave behind a fast drag would otherwise fetch the picture from far away.
const float kRefraction = 0.8;
const float kLargestDisplacement = 0.04;
// How steep the surface looks to the highlight, per unit of slope.
const float kSteepness = 25.0;
const vec3 kToLight = vec3(0.48, -0.48, 0.73);
const float kShininess = 60.0;
const float kHighlight = 0.6;

void main() {
  vec2 uv = gl_TexCoord[0].st;
  float left = texture2D(buffer, uv - vec2(pixel.x, 0.0)).r;
  float right = texture2D(buffer, uv + vec2(pixel.x, 0.0)).r;
  float below = texture2D(buffer, uv - vec2(0.0, pixel.y)).r;
  float above = texture2D(buffer, uv + vec2(0.0, pixel.y)).r;
  vec2 slope = vec2(right - left, above - below);

  vec2 displacement = slope * kRefraction;
  displacement /= 1.0 + length(displacement) / kLargestDisplacement;
  vec3 colour = texture2D(tex, uv - displacement).rgb;

  vec3 normal = normalize(vec3(-slope * kSteepness, 1.0));
  vec3 halfway = normalize(kToLight + vec3(0.0, 0.0, 1.0));
  float highlight = pow(max(dot(normal, halfway), 0.0), kShininess) * kHighlight;
  gl_FragColor = vec4(colour + highlight, 1.0);
}
