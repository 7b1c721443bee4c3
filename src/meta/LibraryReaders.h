#pragma once
// The two libraries behind ReadFacts, each in a file of its own. Each fills
// what it finds into facts and lets nothing escape: every error is caught.
#include <string>
#include <string_view>

#include "engine/FileFacts.h"

namespace velkaro {

// Music goes to TagLib, everything else to exiv2.
bool IsMusicName(std::string_view name);

void ReadImageFile(const std::string& path, TFileFacts& facts);
void ReadImageBytes(std::string_view bytes, TFileFacts& facts);
void ReadAudioFile(const std::string& path, TFileFacts& facts);
void ReadAudioBytes(std::string_view bytes, TFileFacts& facts);

}  // namespace velkaro
