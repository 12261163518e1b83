#pragma once
// The kit reports failures as exceptions derived from kit::Exception.

#include <stdexcept>
#include <string>

namespace kit {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& what) : std::runtime_error(what) {}
};

// A named resource is not in the application's resource folder, or its name
// is not a plain file name.
class ResourceLoadExc : public Exception {
 public:
  explicit ResourceLoadExc(const std::string& name)
      : Exception("could not find resource \"" + name + "\""), mName(name) {}
  const std::string& getName() const { return mName; }

 private:
  std::string mName;
};

// A file exists but cannot be opened or read.
class StreamExc : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace kit
