// Draws the program's logo, a white picture of a calf barn under a rosé sun, as a 24-bit BMP.
// Usage: make_logo <output.bmp>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 120;

struct Rgb {
  uint8_t r, g, b;
};

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGreen{46, 125, 50};
constexpr Rgb kDarkGreen{27, 94, 32};
constexpr Rgb kRose{236, 143, 160};
constexpr Rgb kBrown{121, 85, 72};

class Picture {
 public:
  Picture() : pixels_(kWidth * kHeight, kWhite) {}
  // Points outside the picture are dropped here, so shapes may hang over an edge without writing
  // past pixels_.
  void Set(int x, int y, Rgb c) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) pixels_[y * kWidth + x] = c;
  }
  // The ranges are half open: Rect(0, 100, 240, 120, c) fills columns 0 to 239 and rows 100 to
  // 119, so shapes that share a bound touch without overlapping.
  void Rect(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Set(x, y, c);
  }
  // A roof: a triangle with its top at (cx, top) and its base from x0 to x1 at `base`.
  void Roof(int cx, int top, int x0, int x1, int base, Rgb c) {
    for (int y = top; y < base; ++y) {
      // t grows from 0 at the top towards 1 at the base. In Roof(95, 28, 35, 155, 62, c) row 45
      // has t = 17/34 = 0.5, so it is filled from 65 up to and including 125. The + 1 keeps the
      // top row one pixel wide.
      const double t = double(y - top) / (base - top);
      Rect(int(cx - t * (cx - x0)), y, int(cx + t * (x1 - cx)) + 1, y + 1, c);
    }
  }
  void Disc(int cx, int cy, int radius, Rgb c) {
    for (int y = cy - radius; y <= cy + radius; ++y)
      for (int x = cx - radius; x <= cx + radius; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) Set(x, y, c);
  }
  bool Save(const char* path) const {
    // BMP rows are padded to a multiple of four bytes: 240 pixels give 720 and need no padding,
    // 241 would give 723 and be rounded up to 724.
    const int rowSize = (kWidth * 3 + 3) / 4 * 4;
    const uint32_t dataSize = uint32_t(rowSize) * kHeight;
    std::vector<uint8_t> out;
    auto u16 = [&](uint32_t v) { out.push_back(v & 0xFF), out.push_back((v >> 8) & 0xFF); };
    auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    out.push_back('B'), out.push_back('M');
    // The pixels start at byte 54, after a file header of 14 bytes and an info header of 40.
    u32(54 + dataSize), u32(0), u32(54);
    u32(40), u32(kWidth), u32(kHeight), u16(1), u16(24), u32(0), u32(dataSize);
    u32(3780), u32(3780), u32(0), u32(0);
    for (int y = kHeight - 1; y >= 0; --y) {  // bottom row first
      for (int x = 0; x < kWidth; ++x) {
        const Rgb& p = pixels_[y * kWidth + x];
        out.push_back(p.b), out.push_back(p.g), out.push_back(p.r);
      }
      for (int pad = kWidth * 3; pad < rowSize; ++pad) out.push_back(0);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    return bool(file);
  }

 private:
  std::vector<Rgb> pixels_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_logo <output.bmp>\n");
    return 2;
  }
  Picture p;
  // Later shapes paint over earlier ones, so the door and windows have to follow the walls.
  p.Disc(190, 34, 18, kRose);                                          // the sun
  p.Rect(0, 100, kWidth, kHeight, kGreen);                             // the meadow
  p.Roof(95, 28, 35, 155, 62, kDarkGreen);                             // the barn's roof
  p.Rect(45, 62, 145, 100, kGreen);                                    // its walls
  p.Rect(82, 72, 108, 100, kBrown);                                    // the door
  for (int x = 52; x < 76; x += 12) p.Rect(x, 70, x + 8, 78, kWhite);  // windows
  for (int x = 114; x < 140; x += 12) p.Rect(x, 70, x + 8, 78, kWhite);
  if (!p.Save(argv[1])) {
    std::fprintf(stderr, "make_logo: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
