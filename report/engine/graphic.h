// Pictures of report objects (logos, bitmaps, icons). The engine keeps only kind, size and file;
// a loader makes them. The engine's own loader reads the sizes from BMP and ICO headers, so that
// tools need no Qt; the Qt side installs a loader whose graphics also hold the image to draw.
#pragma once

#include <memory>
#include <string>

namespace report {

enum class TGraphicKind : uint8_t { gkIcon = 0, gkBitmap = 1, gkMetafile = 2 };

class TGraphic {
 public:
  explicit TGraphic(TGraphicKind kind) : kind_(kind) {}
  virtual ~TGraphic() = default;

  TGraphicKind Kind() const { return kind_; }
  // Empty: no file was loaded into it.
  bool Empty() const { return file_.empty(); }
  const std::string& File() const { return file_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The size it is drawn at; the image itself stays as loaded.
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  // What a loader found in the file.
  void SetLoaded(std::string file, int width, int height) {
    file_ = std::move(file);
    width_ = width;
    height_ = height;
  }

 private:
  TGraphicKind kind_;
  std::string file_;
  int width_ = 0;
  int height_ = 0;
};

class TGraphicLoader {
 public:
  virtual ~TGraphicLoader() = default;
  // The picture in the file, its kind by the extension (".bmp", ".ico", ".wmf"). A file that cannot be
  // read or is no such picture raises rtl::Exception with a Dutch message naming it.
  virtual std::unique_ptr<TGraphic> Load(const std::string& file) = 0;
};

// Reads width and height from the header of a BMP, ICO or WMF file (a metafile without a
// placeable header has no size); other formats cannot be read. It does not draw metafiles.
class THeaderGraphicLoader : public TGraphicLoader {
 public:
  std::unique_ptr<TGraphic> Load(const std::string& file) override;
};

// The loader in use; until one is installed, a THeaderGraphicLoader.
TGraphicLoader& GraphicLoader();
// Installs a loader and returns the previous one; null puts the header loader back.
std::unique_ptr<TGraphicLoader> SetGraphicLoader(std::unique_ptr<TGraphicLoader> loader);

}  // namespace report
