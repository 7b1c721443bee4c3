#pragma once
// The two transliterations, through ICU's transliterators (which stay behind
// this header). Each is opened the first time a name needs it: an all-ASCII
// name never does.
#include <memory>
#include <string>

namespace velkaro {

enum class TTransliteration {
  SpellOutUmlauts,  // ä -> ae, ö -> oe, ü -> ue, Ä -> Ae, Ö -> Oe, Ü -> Ue, ß -> ss; nothing else
  Latin,            // any script to Latin, then to plain ASCII ("Москва" -> "Moskva", "Łódź" -> "Lodz")
};

class TTransliterator {
 public:
  explicit TTransliterator(TTransliteration kind);
  ~TTransliterator();
  TTransliterator(TTransliterator&&) noexcept;
  TTransliterator& operator=(TTransliterator&&) noexcept;

  // Transliterates name in place. ASCII stays; each run of other characters
  // goes through ICU with the ASCII character before it (each distinct run
  // once per transliterator). Bytes outside any valid UTF-8 sequence stay
  // where they are.
  void Apply(std::string& name) const;

 private:
  struct TIcu;
  TTransliteration kind_;
  mutable std::unique_ptr<TIcu> icu_;  // opened on first use
};

}  // namespace velkaro
