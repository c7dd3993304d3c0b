// What the header of a BMP or ICO file says its picture takes. The kit reads a file that ends
// before that without a word and draws the rest from memory that holds anything, so a file
// shorter than this is no picture to draw.
#pragma once

#include <cstdint>
#include <string_view>

namespace rtl {

// The bytes a BMP file ("BM") needs: its headers, then the pixels from the file header's offset,
// the rows its header gives each padded to 4 bytes, or for a compressed bitmap the size its
// header gives. An ICO file: its first image, at the offset and of the size its entry gives.
// 0 for other bytes, and for a header of a kind it does not know.
uint64_t BeeldLengteVolgensKop(std::string_view bytes);

}  // namespace rtl
