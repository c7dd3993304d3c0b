// wgxcomp [--allow-unregistered] SOURCE DATABASE TARGET: compiles a question program's XML
// source into its ".wgx" stream, checked against the lookup database (see wgx_source.h).
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "base/rtl/encoding.h"
#include "tools/wgxcomp/wgx_source.h"

int main(int argc, char** argv) {
  wgxcomp::Options options;
  int first = 1;
  if (argc > 1 && std::strcmp(argv[1], "--allow-unregistered") == 0) {
    options.allow_unregistered = true;
    ++first;
  }
  if (argc - first != 3) {
    std::fprintf(stderr, "usage: wgxcomp [--allow-unregistered] SOURCE DATABASE TARGET\n");
    return 2;
  }
  try {
    for (const std::string& w :
         wgxcomp::CompileFile(argv[first], argv[first + 1], argv[first + 2], options))
      std::fprintf(stderr, "wgxcomp: %s: warning: %s\n", argv[first], rtl::Cp1252ToUtf8(w).c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wgxcomp: %s: %s\n", argv[first], rtl::Cp1252ToUtf8(e.what()).c_str());
    return 1;
  }
  return 0;
}
