// Prints a composite stream (".wgx" property form, ".dmp" named form) as an indented tree with
// the byte offset of every item, and where a damaged file stops making sense, the read error
// with its offset. The question model's classes are registered, so question programs read.
//
//   wgxdump [--named | --property] FILE
#include <cstdio>
#include <exception>
#include <string>

#include "base/framework/zlk_filer.h"
#include "base/rtl/encoding.h"
#include "input/engine/lx_registration.h"

using input::RegisterVimanoClasses;
using zlk::TzlkCompositeReader;

namespace {

int Usage() {
  std::fprintf(stderr, "usage: wgxdump [--named | --property] FILE\n");
  return 2;
}

bool EndsWithNoCase(const std::string& s, const std::string& suffix) {
  if (s.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i) {
    char a = s[s.size() - suffix.size() + i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != suffix[i]) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string file;
  int form = -1;  // -1: by the extension, 0: property form, 1: named form
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--named") {
      form = 1;
    } else if (arg == "--property") {
      form = 0;
    } else if (file.empty() && !arg.empty() && arg[0] != '-') {
      file = arg;
    } else {
      return Usage();
    }
  }
  if (file.empty()) return Usage();
  const bool named = form == -1 ? EndsWithNoCase(file, ".dmp") : form == 1;

  try {
    RegisterVimanoClasses();
    TzlkCompositeReader reader{std::filesystem::path(file)};
    reader.SetTrace([](size_t offset, int depth, const std::string& text) {
      std::printf("%8zu  %s%s\n", offset, std::string(static_cast<size_t>(depth) * 2, ' ').c_str(),
                  rtl::Cp1252ToUtf8(text).c_str());
    });
    auto root = named ? reader.ReadCompositeNamed() : reader.ReadComposite();
    if (!reader.Reader().AtEnd()) {
      std::printf("%8zu  (%zu bytes after the root record)\n", reader.Reader().Position(),
                  reader.Reader().Size() - reader.Reader().Position());
    }
    std::printf("%8zu  end\n", reader.Reader().Size());
  } catch (const std::exception& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "wgxdump: %s\n", rtl::Cp1252ToUtf8(e.what()).c_str());
    return 1;
  }
  return 0;
}
