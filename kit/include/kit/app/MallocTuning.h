#pragma once
// The launch's malloc setting: AppBasic::prepareLaunch applies it, and the
// benchmarks apply it to measure under the same heap as the application.

namespace kit::app {

// Keeps large freed blocks in the heap instead of returning them to the
// system. Software OpenGL (Mesa's llvmpipe) allocates and frees several large
// buffers every frame; under glibc's default thresholds each is a fresh mmap,
// or the freed top of the heap is trimmed, and its pages fault back in on the
// next frame. Does nothing where the C library is not glibc.
void keepLargeBlocksInHeap();

}  // namespace kit::app
