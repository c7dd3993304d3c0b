// Exceptions of the framework: a message and an integer code.
#pragma once

#include <string>

#include "base/rtl/errors.h"

namespace zlk {

class EZlkException : public rtl::Exception {
 public:
  explicit EZlkException(std::string message, int code = 0)
      : rtl::Exception(std::move(message)), code_(code) {}
  int Code() const noexcept { return code_; }

 private:
  int code_;
};

// Input errors of the edit controls.
class EZlkError : public EZlkException {
 public:
  using EZlkException::EZlkException;
};

}  // namespace zlk
