#pragma once

namespace kit {

// Keeps large freed blocks in the heap instead of returning them to the
// system. Software OpenGL (Mesa's llvmpipe) allocates and frees several large
// buffers every frame; under glibc's default thresholds each is a fresh mmap,
// or the freed top of the heap is trimmed, and its pages fault back in on the
// next frame. Does nothing where the C library is not glibc.
void keepLargeBlocksInHeap();

}  // namespace kit
