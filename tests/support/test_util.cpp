/*
 * Gives tests scratch files and a named pipe that cannot hang them. TempDir owns a uniquely named
 * folder from constructor to destructor, and Fifo runs a thread beside the test that keeps opening
 * the pipe for writing until the destructor stops it.
 */
#include "support/test_util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace testutil {

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  // A name already taken makes create_directory return false, and the loop draws another number;
  // other failures throw.
  for (;;) {
    auto candidate = base / ("marbo-test-" + std::to_string(rd()));
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      break;
    }
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // A test may have made the folder read-only.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

Fifo::Fifo(std::filesystem::path path) : path_(std::move(path)) {
  if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + path_.string());
  writer_ = std::thread([this] {
    using namespace std::chrono_literals;
    std::this_thread::sleep_for(500ms);
    while (!stop_) {
      // Without waiting: with no reader there is nothing to let go.
      const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      // Closing the only writer gives a waiting reader its end of file.
      if (fd >= 0) ::close(fd);
      std::this_thread::sleep_for(50ms);
    }
  });
}

Fifo::~Fifo() {
  // Set before the join, or the thread would loop for ever. It looks at the flag only after its
  // first 500 ms sleep, so even a short-lived Fifo takes that long to go.
  stop_ = true;
  writer_.join();
}

}  // namespace testutil
