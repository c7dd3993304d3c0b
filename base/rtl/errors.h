// Exceptions of the run-time library. Messages are Windows-1252 text, as everywhere in memory.
#pragma once

#include <exception>
#include <string>

namespace rtl {

// Base of every exception the system raises on purpose; what() gives the message.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }
  void SetMessage(std::string message) { message_ = std::move(message); }

 private:
  std::string message_;
};

// A text that is no valid number or date.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A file or folder that cannot be opened, created, written or renamed.
class EFileError : public Exception {
 public:
  using Exception::Exception;
};

// A stream of typed values that does not hold what the reader expects.
class EReadError : public Exception {
 public:
  using Exception::Exception;
};

// A value that cannot be written to a stream of typed values.
class EWriteError : public Exception {
 public:
  using Exception::Exception;
};

// A text that has no form in the other character set (a file name outside Windows-1252).
class EEncodingError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace rtl
