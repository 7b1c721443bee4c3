// A dry run prints each target from the pieces of its entry's texts; the line
// must read as the relative form of the path the batch itself would form.
#include <gtest/gtest.h>

#include <string>

#include "cli/LineWriter.h"
#include "engine/NameEntry.h"
#include "files/BatchTarget.h"

namespace velkaro::cli {
namespace {

std::string Joined(const TTargetPieces& pieces) {
  std::string text;
  for (const std::string_view piece : pieces.Piece) text.append(piece);
  return text;
}

TEST(RelativeTargetTest, PiecesReadAsTheBatchsPathAfterTheFolder) {
  const std::string folder = "/home/u/F/";
  const char* const targetFolders[] = {"/home/u/F/", "/home/u/F//", "/home/u/F/sub", "/home/u/F/sub/",
                                       "/home/u/F//sub", "/home/u/F/a/b", "/home/u/F/a/b//", "/home/u/F",
                                       "/home/u/F2/", "/elsewhere/", "", "/"};
  const char* const newNames[] = {"x.txt", "/x.txt", "//x", "", "F", "sub"};
  for (const bool intoSubfolder : {false, true}) {
    for (const char* targetFolder : targetFolders) {
      for (const char* newName : newNames) {
        TNameEntry entry;
        entry.TargetFolder = targetFolder;
        entry.NewName = newName;
        const std::string path = BatchTarget(entry, folder, intoSubfolder);
        TTargetPieces pieces;
        const bool known = RelativeTargetPieces(folder, targetFolder, newName, intoSubfolder, pieces);
        SCOPED_TRACE(std::string(targetFolder) + " | " + newName + (intoSubfolder ? " into subfolder" : ""));
        // Only a folder outside F is left to the whole path.
        EXPECT_EQ(known, !intoSubfolder || std::string_view(targetFolder).starts_with(folder));
        if (!known) continue;
        const std::string_view relative = RelativeTarget(folder, path);
        EXPECT_EQ(Joined(pieces), relative);
        EXPECT_TRUE(pieces.Spell(relative));
        EXPECT_FALSE(pieces.Spell(std::string(relative) + "x"));
        if (!relative.empty()) {
          EXPECT_FALSE(pieces.Spell(relative.substr(1)));
        }
      }
    }
  }
}

}  // namespace
}  // namespace velkaro::cli
