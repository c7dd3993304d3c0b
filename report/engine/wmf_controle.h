// A structural check of a Windows metafile before a player draws it: the player trusts the record
// sizes and bitmap headers in the file, and some damage makes it read past the file or loop for
// good.
#pragma once

#include <string>

namespace report {

// Checks `bytes`, the contents of the metafile `file`: the header, every record's size against the
// file and the header's largest record, an end record, and the header and size of every bitmap a
// record carries. A file that fails raises rtl::Exception "Afbeelding <file> kan niet gelezen
// worden: <reason>".
void ControleerWmf(const std::string& file, const std::string& bytes);

}  // namespace report
