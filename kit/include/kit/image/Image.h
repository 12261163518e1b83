#pragma once
// Picture decoding: a data source to a decoded ImageSource.

#include <string>

#include "kit/Exception.h"
#include "kit/image/DataSource.h"
#include "kit/image/ImageSource.h"

namespace kit {

// A picture that cannot be decoded: unknown format, corrupt, truncated or
// beyond the decoder's limits.
class ImageIoExceptionFailedLoad : public Exception {
 public:
  using Exception::Exception;
};

// Decodes the picture with the decoder chosen by `extension`, or by the
// source's file name when `extension` is empty. PNG is the one format; any
// PNG (palette, grey, 16-bit, interlaced, with alpha) decodes to 8-bit RGB or
// RGBA. Pictures wider or taller than 16384 pixels or larger than 256 MiB
// decoded are refused. Throws ImageIoExceptionFailedLoad naming the file, or
// StreamExc when the source cannot be read.
ImageSourceRef loadImage(DataSourceRef source, ImageSource::Options options = {}, const std::string& extension = "");

}  // namespace kit
