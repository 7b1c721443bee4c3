// Music through TagLib.
#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tbytevectorstream.h>

#include <array>
#include <cctype>

#include "meta/LibraryReaders.h"

namespace velkaro {

namespace {

// In lower case, since IsMusicName lowers only the name's letters before comparing.
constexpr std::array<std::string_view, 8> kMusicExtensions = {"mp3", "flac", "ogg", "oga", "opus", "m4a", "wav", "aac"};

std::string utf8(const TagLib::String& s) { return s.to8Bit(true); }

void readTag(const TagLib::FileRef& file, TFileFacts& facts) {
  // Returning here leaves the facts empty without throwing, so readGuarded still takes them over.
  if (file.isNull() || !file.tag()) return;
  const TagLib::Tag& tag = *file.tag();
  facts.Artist = utf8(tag.artist());
  facts.Album = utf8(tag.album());
  facts.Title = utf8(tag.title());
  facts.Genre = utf8(tag.genre());
  // TagLib says 0 for a year or track the file does not hold.
  if (tag.year() > 0) facts.Year = tag.year();
  if (tag.track() > 0) facts.Track = tag.track();
}

// Reads into fresh facts and moves them over only when nothing was thrown, so a read that fails
// midway leaves the caller's facts as they were.
template <typename Read>
void readGuarded(TFileFacts& facts, const Read& read) {
  TFileFacts found;
  try {
    read(found);
  } catch (...) {
    return;
  }
  // The move replaces every field, so the time the caller had set is carried over first.
  found.Modified = facts.Modified;
  facts = std::move(found);
}

}  // namespace

bool IsMusicName(std::string_view name) {
  // Only the part after the last dot counts: "a.b.MP3" gives "MP3" and matches, while a name
  // ending in a dot gives an empty extension that fits no entry's length.
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view ext = name.substr(dot + 1);
  for (const std::string_view music : kMusicExtensions) {
    if (music.size() != ext.size()) continue;
    bool same = true;
    for (size_t i = 0; i < ext.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(ext[i])) == music[i];
    if (same) return true;
  }
  return false;
}

void ReadAudioFile(const std::string& path, TFileFacts& facts) {
  readGuarded(facts, [&](TFileFacts& found) {
    // The tags only: the audio properties would make TagLib walk the stream.
    const TagLib::FileRef file(path.c_str(), false);
    readTag(file, found);
  });
}

void ReadAudioBytes(std::string_view bytes, TFileFacts& facts) {
  readGuarded(facts, [&](TFileFacts& found) {
    // The FileRef reads through this stream without owning it, so the stream is declared first and
    // destroyed last.
    TagLib::ByteVectorStream stream(TagLib::ByteVector(bytes.data(), static_cast<unsigned int>(bytes.size())));
    const TagLib::FileRef file(&stream, false);
    readTag(file, found);
  });
}

}  // namespace velkaro
