// dsscomp SOURCE TARGET: compiles output definitions (text) into a .DSS file.
#include <cstdio>
#include <exception>

#include "tools/dsscomp/dss_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: dsscomp SOURCE TARGET\n");
    return 2;
  }
  try {
    dsscomp::CompileFile(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "dsscomp: %s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
