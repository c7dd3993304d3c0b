// sqlcomp SOURCE TARGET: builds an SQLite database from SQL text (see sql_source.h).
#include <cstdio>
#include <exception>

#include "tools/sqlcomp/sql_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sqlcomp SOURCE TARGET\n");
    return 2;
  }
  try {
    sqlcomp::CompileFile(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sqlcomp: %s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
