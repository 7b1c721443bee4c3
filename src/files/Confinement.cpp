/*
 * Compares text only: strips the folder to a bare prefix, walks what follows it element by
 * element, and words the verdict for the user.
 */
#include "files/Confinement.h"

#include "platform/Path.h"

namespace velkaro {

TConfinement CheckInsideFolder(std::string_view folder, std::string_view path) {
  while (!folder.empty() && folder.back() == kPathDelimiter) folder.remove_suffix(1);
  // F itself may be "/" (then nothing is left of it above) or lack its delimiter.
  if (!path.starts_with(folder)) return TConfinement::Outside;
  // An empty folder ends up like "/": a relative "x" leaves "x" here and fails the next test.
  std::string_view rest = path.substr(folder.size());
  if (!rest.empty() && rest.front() != kPathDelimiter) return TConfinement::Outside;  // "F2" beside "F"

  bool named = false;
  while (!rest.empty()) {
    const std::size_t cut = rest.find(kPathDelimiter);
    const std::string_view element = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
    // Refused, not resolved: "F/a/../b" is Outside too, since "a" may be a symbolic link leading
    // elsewhere.
    if (element == "..") return TConfinement::Outside;
    if (!element.empty() && element != ".") named = true;
  }
  // "F//./" yields only empty and "." elements, so it is FolderItself.
  return named ? TConfinement::Inside : TConfinement::FolderItself;
}

std::string ConfinementText(TConfinement confinement) {
  switch (confinement) {
    case TConfinement::Inside: return {};
    case TConfinement::Outside: return "Das Ziel liegt außerhalb des gewählten Verzeichnisses";
    case TConfinement::FolderItself: return "Das Ziel ist das gewählte Verzeichnis selbst";
  }
  return {};
}

}  // namespace velkaro
