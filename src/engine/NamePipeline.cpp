#include "engine/NamePipeline.h"

#include "platform/Path.h"

namespace velkaro {

TPreviewRun::TPreviewRun(const TRenameSet& set, std::string folder, const IFileLookup& files)
    : set_(set),
      folder_(IncludeTrailingDelimiter(std::move(folder))),
      killAnfang_(Decode(set.KillAnfang)),
      killEnde_(Decode(set.KillEnde)),
      killChar_(Decode(set.KillChar)),
      replace_(Decode(set.ER), Decode(set.DU)) {
  if (set.AutoNum) numbering_.emplace(set.ChangeNum, folder_, set.AutoVerzeichnis, files);
}

void TPreviewRun::ApplyTextRules() {
  DropFirst(base_, set_.LoescheAnfang);
  DropLast(base_, set_.LoescheEnde);
  CutStartAt(base_, killAnfang_);
  CutEndAt(base_, killEnde_);
  RemoveChars(base_, killChar_);
  ReplaceChars(base_, replace_);
  InsertSpaceAfter(base_, set_.InsertSpace);
  if (set_.Trennen) SplitBeforeCapitals(base_);
  if (set_.gross) CapitaliseWords(base_);
  if (set_.Upper) UpperAscii(base_);
  if (set_.Tauschen) MoveFirstWordToEnd(base_);
  Trim(base_);
}

void TPreviewRun::Process(TNameEntry& entry) {
  if (!entry.Checked) {
    entry.NewName = entry.CurrentName;
    entry.TargetFolder = folder_;
    return;
  }
  anyChecked_ = true;
  const TNameParts parts = SplitExtension(entry.CurrentName);
  base_.clear();
  AppendDecoded(parts.Base, base_);
  ApplyTextRules();

  baseBytes_.clear();
  AppendEncoded(base_, baseBytes_);
  // The subfolder is named after the base before any number, and formed even
  // when the base is empty.
  std::string subfolder = folder_ + baseBytes_;
  subfolder.push_back(kPathDelimiter);

  if (numbering_ && !base_.empty())
    baseBytes_ = numbering_->Number(base_, baseBytes_, parts.Extension);

  if (set_.Umbenennen) {
    // parts views CurrentName, so build the new name before assigning it.
    std::string newName = baseBytes_;
    newName.append(parts.Extension);
    entry.NewName = std::move(newName);
  } else {
    entry.NewName = entry.CurrentName;
  }
  entry.TargetFolder = set_.AutoVerzeichnis ? std::move(subfolder) : folder_;
}

}  // namespace velkaro
