// What the figures of marbo_bench share: the options, timing, a work folder of their own and the
// model library loaded as the host loads it.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct Options {
  int rounds = 200;     // timed rounds of each figure (one more, untimed, warms up)
  std::string folder;   // the folder in which a figure makes its work folder
  std::string library;  // the model library dzm.so
  std::string samples;  // the sample jobs
  bool keep = false;    // leave the work folder for inspection
};

// One figure: prints its lines and returns 0, or prints why it failed and returns 1.
struct Figure {
  const char* name;
  const char* what;
  int (*run)(const Options&);
};

double CpuSeconds();   // CPU time of the process (every thread, user and system)
double WallSeconds();  // a monotonic clock
double Median(std::vector<double> values);

// A new folder inside a given one, removed on destruction with the files the figure names
// (never by pattern: the folder a person gives may hold anything).
class WorkFolder {
 public:
  explicit WorkFolder(const Options& options);
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  const std::string& Path() const { return path_; }  // ends in '/'
  // A file that the folder's removal deletes.
  std::string File(const std::string& name);

 private:
  std::string path_;
  std::vector<std::string> files_;
  bool keep_;
};

// The library's handle from dlopen with an absolute path, as the host opens it; raises
// std::runtime_error with dlerror's text. The program folder of the library is its own folder,
// as when the host beside it loads it.
void* ModelLibrary(const Options& options);

int BenchRekenen(const Options& options);

}  // namespace bench
