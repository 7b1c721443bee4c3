// The rules beside the Set at their places in the pipeline: the replacement
// rows and the transliterations right after ER/DU, case for every letter where
// gross and Upper act.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/MemoryFileLookup.h"
#include "engine/MoreRules.h"
#include "engine/MoreRulesRun.h"
#include "engine/NamePipeline.h"
#include "engine/ReplaceRow.h"

namespace velkaro {
namespace {

TRenameSet RenamingSet() {
  TRenameSet set;
  set.Umbenennen = true;
  set.AutoVerzeichnis = false;
  return set;
}

TReplaceRow Plain(std::string find, std::string replace, bool matchCase = true) {
  return {std::move(find), std::move(replace), false, matchCase};
}
TReplaceRow Regular(std::string find, std::string replace, bool matchCase = true) {
  return {std::move(find), std::move(replace), true, matchCase};
}

struct TPreview {
  std::string NewName;
  std::vector<bool> Failed;
};

TPreview PreviewOne(const std::string& name, const TRenameSet& set, const TMoreRules& more) {
  TNameEntry entry;
  entry.CurrentName = name;
  entry.Checked = true;
  TNameEntry* rows[] = {&entry};
  TPreview out;
  RunPreview(rows, set, "/Bilder/", TMemoryFileLookup{}, nullptr, nullptr, more, &out.Failed);
  out.NewName = std::string(entry.NewName.view());
  return out;
}

struct TCase {
  const char* name;
  std::function<void(TRenameSet&)> set;
  TMoreRules more;
  const char* newName;
};

void Nothing(TRenameSet&) {}

TEST(MoreRules, EachRuleAtItsPlaceInThePipeline) {
  const TCase cases[] = {
      // Plain rows: every occurrence, in the base only.
      {"Foto_alt_alt.jpg", Nothing, {.Rows = {Plain("alt", "neu")}}, "Foto_neu_neu.jpg"},
      {"alt ALT Alt.jpg", Nothing, {.Rows = {Plain("alt", "x")}}, "x ALT Alt.jpg"},
      {"alt ALT Alt.jpg", Nothing, {.Rows = {Plain("alt", "x", false)}}, "x x x.jpg"},
      {"ÄRGER ärger.txt", Nothing, {.Rows = {Plain("ärger", "Wut", false)}}, "Wut Wut.txt"},
      {"a.b.jpg", Nothing, {.Rows = {Plain("jpg", "png")}}, "a.b.jpg"},
      {"a(1).txt", Nothing, {.Rows = {Plain("(1)", "$1", false)}}, "a$1.txt"},  // no pattern, no groups
      // Regular rows: groups by number, by name, and the whole match.
      {"IMG_1234.jpg", Nothing, {.Rows = {Regular("IMG_(\\d+)", "Bild $1")}}, "Bild 1234.jpg"},
      {"2003-07 Urlaub.jpg", Nothing, {.Rows = {Regular("(?<y>\\d{4})-(?<m>\\d\\d)", "${m}.${y}")}},
       "07.2003 Urlaub.jpg"},
      {"abcb.txt", Nothing, {.Rows = {Regular("b", "[$0]")}}, "a[b]c[b].txt"},
      {"FOTO Foto.jpg", Nothing, {.Rows = {Regular("fo+to", "x", false)}}, "x x.jpg"},
      {"Grüße.txt", Nothing, {.Rows = {Regular("\\w+", "<$0>")}}, "<Grüße>.txt"},
      {"ab.txt", Nothing, {.Rows = {Regular("(a)|(z)", "[$2]")}}, "[]b.txt"},  // an unset group is empty
      {"ax.txt", Nothing, {.Rows = {Regular("x*", "-")}}, "-a--.txt"},  // empty matches as Perl's s///g
      {"äx.txt", Nothing, {.Rows = {Regular("(?:)", "-")}}, "-ä-x-.txt"},   // never inside a character
      {"a\xFF" "b.txt", Nothing, {.Rows = {Regular("a.b", "c")}}, "a\xFF" "b.txt"},  // a stray byte is no character
      // In order, each on the result of the one before.
      {"ab.txt", Nothing, {.Rows = {Plain("a", "b"), Plain("b", "c")}}, "cc.txt"},
      // After ER/DU and the cuts; before the spaces, the case and the trim.
      {"a-b.txt", [](TRenameSet& s) { s.ER = "-"; s.DU = "_"; }, {.Rows = {Plain("_", "+")}}, "a+b.txt"},
      {"x_y.txt", [](TRenameSet& s) { s.KillChar = "_"; }, {.Rows = {Plain("xy", "z")}}, "z.txt"},
      {"axa.txt", [](TRenameSet& s) { s.Upper = true; }, {.Rows = {Plain("x", "y")}}, "AYA.txt"},
      {"abcd.txt", [](TRenameSet& s) { s.InsertSpace = 2; }, {.Rows = {Plain("bc", "")}}, "ad.txt"},
      {"ab.txt", Nothing, {.Rows = {Plain("b", "  ")}}, "a.txt"},
      // A row that makes a slash makes a name that is no name (the marks call it invalid).
      {"a-b.txt", Nothing, {.Rows = {Plain("-", "/")}}, "a/b.txt"},
      // A pattern that does not compile, or nothing to find, does nothing.
      {"a(b.txt", Nothing, {.Rows = {Regular("(", "x"), Plain("", "x"), Plain("b", "c")}}, "a(c.txt"},
      // Umlauts written out, composed or not; nothing else changes.
      {"Müller Straße.jpg", Nothing, {.SpellOutUmlauts = true}, "Mueller Strasse.jpg"},
      {"ÄÖÜäöü.txt", Nothing, {.SpellOutUmlauts = true}, "AeOeUeaeoeue.txt"},
      {"Mu\u0308ller.txt", Nothing, {.SpellOutUmlauts = true}, "Mueller.txt"},
      {"Mu\u0308ller Mu\u0308.txt", Nothing, {.SpellOutUmlauts = true}, "Mueller Mue.txt"},  // the same piece twice
      {"Łódź é.txt", Nothing, {.SpellOutUmlauts = true}, "Łódź é.txt"},
      // Any script to plain ASCII; the umlauts first when both are on.
      {"Łódź.jpg", Nothing, {.Latin = true}, "Lodz.jpg"},
      {"Москва.jpg", Nothing, {.Latin = true}, "Moskva.jpg"},
      {"Müller.jpg", Nothing, {.Latin = true}, "Muller.jpg"},
      {"Müller.jpg", Nothing, {.SpellOutUmlauts = true, .Latin = true}, "Mueller.jpg"},
      {"Москва.jpg", [](TRenameSet& s) { s.Upper = true; }, {.Latin = true}, "MOSKVA.jpg"},
      // Stray bytes stay where they are.
      {"a\xFF\xC3\xBC.txt", Nothing, {.SpellOutUmlauts = true}, "a\xFFue.txt"},
      // Case for every letter, only where gross and Upper act.
      {"ärger über.txt", [](TRenameSet& s) { s.gross = true; }, {.AllLetters = true}, "Ärger Über.txt"},
      {"ärger über.txt", [](TRenameSet& s) { s.gross = true; }, {}, "ärger über.txt"},
      {"straße.txt", [](TRenameSet& s) { s.Upper = true; }, {.AllLetters = true}, "STRASSE.txt"},
      {"straße.txt", [](TRenameSet& s) { s.Upper = true; }, {}, "STRAßE.txt"},
      {"ǆungla.txt", [](TRenameSet& s) { s.gross = true; }, {.AllLetters = true}, "ǅungla.txt"},
      {"straße.txt", Nothing, {.AllLetters = true}, "straße.txt"},
      // A row that makes an ASCII base something else goes on as characters.
      {"strasse.txt", [](TRenameSet& s) { s.Upper = true; }, {.Rows = {Plain("ss", "ß")}, .AllLetters = true},
       "STRASSE.txt"},
      {"strasse.txt", [](TRenameSet& s) { s.Upper = true; }, {.Rows = {Plain("ss", "ß")}}, "STRAßE.txt"},
  };
  for (const TCase& c : cases) {
    TRenameSet set = RenamingSet();
    c.set(set);
    EXPECT_EQ(PreviewOne(c.name, set, c.more).NewName, c.newName) << c.name;
  }
}

TEST(MoreRules, TheSubfolderIsNamedAfterTheBaseTheRulesMade) {
  TRenameSet set;
  set.AutoVerzeichnis = true;
  TNameEntry entry;
  entry.CurrentName = "Москва 1.jpg";
  entry.Checked = true;
  TNameEntry* rows[] = {&entry};
  RunPreview(rows, set, "/Bilder", TMemoryFileLookup{}, nullptr, nullptr, {.Rows = {Plain(" 1", "")}, .Latin = true});
  EXPECT_EQ(entry.TargetFolder.view(), "/Bilder/Moskva/");
  EXPECT_EQ(entry.NewName.view(), "Москва 1.jpg");  // no rename without Umbenennen
}

TEST(MoreRules, ARowStoppedByTheMatchLimitLeavesTheNameAndIsMarked) {
  // Catastrophic backtracking: a name of 30 letters takes billions of steps.
  const TMoreRules more{.Rows = {Regular("(a+)+$", "x"), Plain("b", "c")}};
  const TPreview stopped = PreviewOne("aaaaaaaaaaaaaaaaaaaaaaaaaaaaab.txt", RenamingSet(), more);
  EXPECT_EQ(stopped.NewName, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaac.txt");  // the next row still works
  EXPECT_EQ(stopped.Failed, (std::vector<bool>{true, false}));

  const TPreview fine = PreviewOne("aaa.txt", RenamingSet(), more);
  EXPECT_EQ(fine.NewName, "x.txt");
  EXPECT_EQ(fine.Failed, (std::vector<bool>{false, false}));
}

TEST(MoreRules, APatternOrReplacementThatCannotWorkSaysWhyInGerman) {
  struct {
    TReplaceRow row;
    const char* error;
  } const cases[] = {
      {Regular("a(b", "x"), "Fehler an Stelle 4: fehlende schließende Klammer )"},
      {Regular("ä)", "x"), "Fehler an Stelle 2: schließende Klammer ) ohne öffnende"},
      {Regular("[z-a]", "x"), "Fehler an Stelle 4: Bereich in falscher Reihenfolge in einer Zeichenklasse"},
      {Regular("*a", "x"), "Fehler an Stelle 1: Wiederholungszeichen ohne etwas, das sich wiederholen lässt"},
      {Regular("(a)", "$2"), "Ersetzen: die Gruppe $2 gibt es nicht"},
      {Regular("(?<y>a)", "${m}"), "Ersetzen: die Gruppe ${m} gibt es nicht"},
      {Regular("(a)", "${1"), "Ersetzen: unvollständiges ${...}"},
      {Regular("(a)", "x$"), "Ersetzen: $ am Ende"},
      {Regular("(a)(?<y>b)", "$0 $1 ${2} ${y} $$"), ""},
      {Plain("(", "$9"), ""},  // plain rows take both texts as they are
      {Plain("(", "$9", false), ""},
  };
  for (const auto& c : cases) {
    const TCompiledRow row(c.row);
    EXPECT_EQ(row.Error(), c.error) << c.row.Find << " / " << c.row.Replace;
    EXPECT_EQ(row.DoesNothing(), *c.error != '\0') << c.row.Find;
  }
  EXPECT_EQ(TMoreRulesRun({.Rows = {Regular("(", ""), Plain("a", "b")}}).Errors(),
            (std::vector<std::string>{"Fehler an Stelle 2: fehlende schließende Klammer )", ""}));
}

TEST(MoreRules, ReplacementsLongerThanAnyGuessOfTheirSizeComeOutWhole) {
  const std::string name(200, 'a');
  const TPreview p = PreviewOne(name + ".txt", RenamingSet(), {.Rows = {Regular("a", "$0$0$0$0$0")}});
  EXPECT_EQ(p.NewName, std::string(1000, 'a') + ".txt");
}

TEST(MoreRules, TheNumberingSeesTheNamesTheRulesMade) {
  TRenameSet set = RenamingSet();
  set.AutoNum = true;
  std::vector<TNameEntry> entries(2);
  entries[0].CurrentName = "Москва.jpg";
  entries[1].CurrentName = "Moskva.jpg";
  for (TNameEntry& e : entries) e.Checked = true;
  BuildPreview(entries, set, "/Bilder/", TMemoryFileLookup{}, TMoreRules{.Latin = true});
  EXPECT_EQ(entries[0].NewName.view(), "Moskva 001.jpg");
  EXPECT_EQ(entries[1].NewName.view(), "Moskva 002.jpg");
}

}  // namespace
}  // namespace velkaro
