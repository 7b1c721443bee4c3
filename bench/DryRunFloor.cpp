// dry_run_floor FOLDER: what velkaro-cli --dry-run must do at the least, as a
// program started like it (the same heap, the same runtime linked in, the
// same quick exit), with the Set's start values and nothing else: no options,
// no Set file, no escapes.
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "DryRunFloor.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::setlocale(LC_ALL, "");
  velkaro::TRenameSet set;
  velkaro::ResetSet(set);
  velkaro::ListPreviewPrint(argv[1], set, stdout);
  std::fflush(nullptr);
  std::_Exit(0);
}
