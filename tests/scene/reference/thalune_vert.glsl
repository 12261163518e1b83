#version 120
// Shared by every pass: the fixed-function position and texture coordinate,
// under the fixed-function matrices that the pass has loaded.

void main() {
  gl_TexCoord[0] = gl_MultiTexCoord0;
  gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
