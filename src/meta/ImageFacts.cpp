// Photos and videos through exiv2.
#include <exiv2/exiv2.hpp>

#include <initializer_list>
#include <mutex>

#include "meta/LibraryReaders.h"
#include "meta/MetaDates.h"

namespace velkaro {

namespace {

// exiv2 wants its XMP parser set up before threads use it, and would write
// every complaint about a damaged file to stderr.
void prepareLibrary() {
  static std::once_flag once;
  std::call_once(once, [] {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    Exiv2::XmpParser::initialize();
  });
}

template <typename Data, typename Key>
std::string firstText(const Data& data, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    const auto it = data.findKey(Key(key));
    if (it == data.end()) continue;
    std::string text = it->toString();
    if (!text.empty()) return text;
  }
  return {};
}

std::string exifText(const Exiv2::ExifData& exif, std::initializer_list<const char*> keys) {
  return firstText<Exiv2::ExifData, Exiv2::ExifKey>(exif, keys);
}
std::string xmpText(const Exiv2::XmpData& xmp, std::initializer_list<const char*> keys) {
  return firstText<Exiv2::XmpData, Exiv2::XmpKey>(xmp, keys);
}

// EXIF strings are padded with NULs and blanks by many cameras.
std::string trimmed(std::string text) {
  const size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::optional<TDateTime> dateTaken(const Exiv2::ExifData& exif, const Exiv2::XmpData& xmp) {
  for (const char* key : {"Exif.Photo.DateTimeOriginal", "Exif.Photo.DateTimeDigitized"}) {
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    if (it != exif.end())
      if (auto t = ParseMetaDate(it->toString())) return t;
  }
  // XMP, then what exiv2 makes of a video's header.
  for (const char* key : {"Xmp.photoshop.DateCreated", "Xmp.xmp.CreateDate", "Xmp.video.DateUTC",
                          "Xmp.video.MediaCreateDate"}) {
    const auto it = xmp.findKey(Exiv2::XmpKey(key));
    if (it != xmp.end())
      if (auto t = ParseMetaDate(it->toString())) return t;
  }
  return std::nullopt;
}

void readImage(Exiv2::Image& image, TFileFacts& facts) {
  image.readMetadata();
  const Exiv2::ExifData& exif = image.exifData();
  const Exiv2::XmpData& xmp = image.xmpData();
  facts.Taken = dateTaken(exif, xmp);
  facts.Camera = trimmed(exifText(exif, {"Exif.Image.Model"}));
  if (facts.Camera.empty()) facts.Camera = xmpText(xmp, {"Xmp.tiff.Model"});
  facts.Make = trimmed(exifText(exif, {"Exif.Image.Make"}));
  if (facts.Make.empty()) facts.Make = xmpText(xmp, {"Xmp.tiff.Make"});
  facts.Lens = trimmed(exifText(exif, {"Exif.Photo.LensModel"}));
  if (facts.Lens.empty()) facts.Lens = xmpText(xmp, {"Xmp.exifEX.LensModel", "Xmp.aux.Lens"});

  int64_t width = image.pixelWidth();
  int64_t height = image.pixelHeight();
  if (width <= 0 || height <= 0) {
    const auto w = exif.findKey(Exiv2::ExifKey("Exif.Photo.PixelXDimension"));
    const auto h = exif.findKey(Exiv2::ExifKey("Exif.Photo.PixelYDimension"));
    width = w != exif.end() && w->count() > 0 ? w->toLong() : 0;
    height = h != exif.end() && h->count() > 0 ? h->toLong() : 0;
  }
  if (width > 0 && height > 0) {
    // Orientations 5 to 8 turn the picture by a quarter: width and height swap.
    const auto o = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
    const long orientation = o != exif.end() && o->count() > 0 ? o->toLong() : 1;
    const bool turned = orientation >= 5 && orientation <= 8;
    facts.Width = turned ? height : width;
    facts.Height = turned ? width : height;
  }
}

template <typename Open>
void readGuarded(TFileFacts& facts, const Open& open) {
  prepareLibrary();
  // A file exiv2 cannot make sense of gives no facts; whatever it read of it
  // before the error is dropped too, so a damaged file is all or nothing.
  TFileFacts read;
  try {
    auto image = open();
    if (!image.get()) return;
    readImage(*image, read);
  } catch (...) {
    return;
  }
  const std::optional<TDateTime> modified = facts.Modified;
  facts = std::move(read);
  facts.Modified = modified;
}

}  // namespace

void ReadImageFile(const std::string& path, TFileFacts& facts) {
  readGuarded(facts, [&] { return Exiv2::ImageFactory::open(path, false); });
}

void ReadImageBytes(std::string_view bytes, TFileFacts& facts) {
  readGuarded(facts, [&] {
    return Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.data()), static_cast<long>(bytes.size()));
  });
}

}  // namespace velkaro
