// Photos and videos through exiv2.
#include <exiv2/exiv2.hpp>

#include <initializer_list>
#include <mutex>

#include "meta/LibraryReaders.h"
#include "meta/MetaDates.h"

namespace velkaro {

namespace {

// The keys, made once: making one looks its name up in exiv2's tables.
struct TKeys {
  Exiv2::ExifKey DateTimeOriginal{"Exif.Photo.DateTimeOriginal"};
  Exiv2::ExifKey DateTimeDigitized{"Exif.Photo.DateTimeDigitized"};
  Exiv2::ExifKey Model{"Exif.Image.Model"};
  Exiv2::ExifKey Make{"Exif.Image.Make"};
  Exiv2::ExifKey LensModel{"Exif.Photo.LensModel"};
  Exiv2::ExifKey PixelX{"Exif.Photo.PixelXDimension"};
  Exiv2::ExifKey PixelY{"Exif.Photo.PixelYDimension"};
  Exiv2::ExifKey Orientation{"Exif.Image.Orientation"};
  Exiv2::XmpKey DateCreated{"Xmp.photoshop.DateCreated"};
  Exiv2::XmpKey CreateDate{"Xmp.xmp.CreateDate"};
  Exiv2::XmpKey VideoDate{"Xmp.video.DateUTC"};
  Exiv2::XmpKey VideoMediaDate{"Xmp.video.MediaCreateDate"};
  Exiv2::XmpKey TiffModel{"Xmp.tiff.Model"};
  Exiv2::XmpKey TiffMake{"Xmp.tiff.Make"};
  Exiv2::XmpKey LensExifEx{"Xmp.exifEX.LensModel"};
  Exiv2::XmpKey LensAux{"Xmp.aux.Lens"};
};

const TKeys& keys() {
  static const TKeys k;
  return k;
}

// exiv2 wants its XMP parser set up before threads use it, and would write
// every complaint about a damaged file to stderr.
void prepareLibrary() {
  static std::once_flag once;
  std::call_once(once, [] {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    Exiv2::XmpParser::initialize();
    keys();
  });
}

template <typename Data, typename Key>
std::string firstText(const Data& data, std::initializer_list<const Key*> keys) {
  for (const Key* key : keys) {
    const auto it = data.findKey(*key);
    if (it == data.end()) continue;
    std::string text = it->toString();
    if (!text.empty()) return text;
  }
  return {};
}

std::string exifText(const Exiv2::ExifData& exif, std::initializer_list<const Exiv2::ExifKey*> keys) {
  return firstText<Exiv2::ExifData, Exiv2::ExifKey>(exif, keys);
}
std::string xmpText(const Exiv2::XmpData& xmp, std::initializer_list<const Exiv2::XmpKey*> keys) {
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
  const TKeys& k = keys();
  for (const Exiv2::ExifKey* key : {&k.DateTimeOriginal, &k.DateTimeDigitized}) {
    const auto it = exif.findKey(*key);
    if (it != exif.end())
      if (auto t = ParseMetaDate(it->toString())) return t;
  }
  // XMP, then what exiv2 makes of a video's header.
  if (xmp.empty()) return std::nullopt;
  for (const Exiv2::XmpKey* key : {&k.DateCreated, &k.CreateDate, &k.VideoDate, &k.VideoMediaDate}) {
    const auto it = xmp.findKey(*key);
    if (it != xmp.end())
      if (auto t = ParseMetaDate(it->toString())) return t;
  }
  return std::nullopt;
}

void readImage(Exiv2::Image& image, TFileFacts& facts) {
  image.readMetadata();
  const Exiv2::ExifData& exif = image.exifData();
  const Exiv2::XmpData& xmp = image.xmpData();
  const TKeys& k = keys();
  facts.Taken = dateTaken(exif, xmp);
  facts.Camera = trimmed(exifText(exif, {&k.Model}));
  if (facts.Camera.empty() && !xmp.empty()) facts.Camera = xmpText(xmp, {&k.TiffModel});
  facts.Make = trimmed(exifText(exif, {&k.Make}));
  if (facts.Make.empty() && !xmp.empty()) facts.Make = xmpText(xmp, {&k.TiffMake});
  facts.Lens = trimmed(exifText(exif, {&k.LensModel}));
  if (facts.Lens.empty() && !xmp.empty()) facts.Lens = xmpText(xmp, {&k.LensExifEx, &k.LensAux});

  int64_t width = image.pixelWidth();
  int64_t height = image.pixelHeight();
  if (width <= 0 || height <= 0) {
    const auto w = exif.findKey(k.PixelX);
    const auto h = exif.findKey(k.PixelY);
    width = w != exif.end() && w->count() > 0 ? w->toLong() : 0;
    height = h != exif.end() && h->count() > 0 ? h->toLong() : 0;
  }
  if (width > 0 && height > 0) {
    // Orientations 5 to 8 turn the picture by a quarter: width and height swap.
    const auto o = exif.findKey(k.Orientation);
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
