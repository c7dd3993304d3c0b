// wgxcomp SOURCE DATABASE TARGET: compiles a question program's XML source into its ".wgx"
// stream, checked against the lookup database (see wgx_source.h).
#include <cstdio>
#include <exception>

#include "base/rtl/encoding.h"
#include "tools/wgxcomp/wgx_source.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: wgxcomp SOURCE DATABASE TARGET\n");
    return 2;
  }
  try {
    wgxcomp::CompileFile(argv[1], argv[2], argv[3]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wgxcomp: %s: %s\n", argv[1], rtl::Cp1252ToUtf8(e.what()).c_str());
    return 1;
  }
  return 0;
}
