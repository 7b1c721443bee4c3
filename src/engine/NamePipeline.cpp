#include "engine/NamePipeline.h"

#include "platform/Path.h"

namespace velkaro {

TPreviewRun::TPreviewRun(const TRenameSet& set, std::string folder, const IFileLookup& files)
    : set_(set),
      folder_(IncludeTrailingDelimiter(std::move(folder))),
      killAnfang_(Decode(set.KillAnfang)),
      killEnde_(Decode(set.KillEnde)),
      killChar_(Decode(set.KillChar)),
      replace_(Decode(set.ER), Decode(set.DU)),
      asciiPath_(replace_.asciiClosed()) {
  if (set.AutoNum) numbering_.emplace(set.ChangeNum, folder_, set.AutoVerzeichnis, files);
}

void TPreviewRun::Reserve(size_t entries) {
  if (numbering_) numbering_->Reserve(entries);
}

template <class S>
void TPreviewRun::ApplyTextRules(S& base) {
  DropFirst(base, set_.LoescheAnfang);
  DropLast(base, set_.LoescheEnde);
  CutStartAt(base, killAnfang_);
  CutEndAt(base, killEnde_);
  RemoveChars(base, killChar_);
  ReplaceChars(base, replace_);
  InsertSpaceAfter(base, set_.InsertSpace);
  if (set_.Trennen) SplitBeforeCapitals(base);
  if (set_.gross) CapitaliseWords(base);
  if (set_.Upper) UpperAscii(base);
  if (set_.Tauschen) MoveFirstWordToEnd(base);
  TrimBase(base);
}

namespace {

bool IsAscii(std::string_view bytes) {
  unsigned char any = 0;
  for (const char c : bytes) any |= static_cast<unsigned char>(c);
  return any < 0x80;
}

}  // namespace

void TPreviewRun::Process(TNameEntry& entry) {
  if (!entry.Checked) {
    entry.NewName = entry.CurrentName;
    entry.TargetFolder = folder_;
    return;
  }
  anyChecked_ = true;
  // parts views CurrentName, which nothing below writes.
  const TNameParts parts = SplitExtension(entry.CurrentName);
  const bool ascii = asciiPath_ && IsAscii(parts.Base);
  if (ascii) {
    baseBytes_.assign(parts.Base);
    ApplyTextRules(baseBytes_);
  } else {
    base_.clear();
    AppendDecoded(parts.Base, base_);
    ApplyTextRules(base_);
    baseBytes_.clear();
    AppendEncoded(base_, baseBytes_);
  }
  // The subfolder is named after the base before any number, and formed even
  // when the base is empty.
  if (set_.AutoVerzeichnis) {
    entry.TargetFolder.assign(folder_).append(baseBytes_).push_back(kPathDelimiter);
  } else {
    entry.TargetFolder.assign(folder_);
  }
  if (numbering_ && !baseBytes_.empty()) numbering_->Number(baseBytes_, parts.Extension, ascii ? nullptr : &base_);
  if (set_.Umbenennen) {
    entry.NewName.assign(baseBytes_).append(parts.Extension);
  } else {
    entry.NewName.assign(entry.CurrentName);
  }
}

}  // namespace velkaro
