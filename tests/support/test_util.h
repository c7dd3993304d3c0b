// Small helpers shared by the tests.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

namespace testutil {

// A fresh folder under the system temp folder, removed with its content when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // The folder with a trailing '/', as the run-time library gives folders.
  std::string Dir() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

// Whole file as bytes; empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& file);
// Writes bytes as they are (no line-end conversion).
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

// A FIFO made for the life of the object. A reader that opens it would wait for a writer for
// ever: a writer comes along a moment later and goes again, so that such a reader ends with an
// empty file and the test ends too.
class Fifo {
 public:
  explicit Fifo(std::filesystem::path path);
  ~Fifo();
  Fifo(const Fifo&) = delete;
  Fifo& operator=(const Fifo&) = delete;

 private:
  std::filesystem::path path_;
  std::atomic<bool> stop_{false};
  std::thread writer_;
};

}  // namespace testutil
