// Sources held in memory read as files of the same name do.

#include "kit/image/DataSource.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/Exception.h"

using namespace kit;

namespace {

TEST(DataSourceText, ReadsBackEveryByteUnderItsName) {
  // A NUL and bytes above 127 must come back unchanged, as from a file.
  const std::string text("void main() {}\n\0\xff\x80 end", 22);
  const DataSourceRef source = DataSource::fromText("shaders/Drop_Frag.GLSL", text);
  EXPECT_EQ(source->readText(text.size()), text);
  EXPECT_EQ(source->readBytes(text.size()).size(), text.size());
  EXPECT_EQ(source->getFilePath(), "shaders/Drop_Frag.GLSL");
  EXPECT_EQ(source->getExtension(), "glsl");
  // Reading does not use the text up.
  EXPECT_EQ(source->readText(text.size()), text);
}

TEST(DataSourceText, TextOverTheReadersLimitIsRefusedWithItsName) {
  const DataSourceRef source = DataSource::fromText("big.glsl", std::string(11, ' '));
  try {
    source->readText(10);
    FAIL() << "no exception";
  } catch (const StreamExc& exc) {
    EXPECT_EQ(std::string(exc.what()), "\"big.glsl\" is 11 bytes, over its limit of 10 bytes");
  }
}

}  // namespace
