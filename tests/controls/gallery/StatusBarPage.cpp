// Gallery page: the picture status bar as the main window has it (picture,
// no panel frames, three lowered label fields) and in each panel and top-line
// style, with and without the closing frame and without children.
#include <QVBoxLayout>
#include <QWidget>

#include "Gallery.h"
#include "controls/KVStatusBar.h"
#include "controls/Label3D.h"
#include "controls/UiFont.h"

namespace {

using namespace velkaro;

constexpr int kBarWidth = 420;

TLabel3D* field(TKVStatusBar* bar, const QString& caption, TAlign align, bool autoSize) {
  auto* l = new TLabel3D(bar);
  l->setFont(DefaultUiFont());
  l->setBorderStyle(TLabelBorderStyle::sbsLowered);
  l->setTextStyle(TTextStyle::taShadow);
  l->setTextShadowColor(clSilver);
  l->setFontColor(clNavy);
  l->setTextOffsetHorz(5);
  l->setAutoSize(autoSize);
  if (!autoSize) l->setLayout(TTextLayout::tlCenter);
  l->setAlign(align);
  l->setCaption(caption);
  return l;
}

TKVStatusBar* bar(QWidget* page, TStyle top, TStyle panel) {
  auto* b = new TKVStatusBar(page);
  b->setFixedSize(kBarWidth, 22);
  b->setStyleTop(top);
  b->setStylePanel(panel);
  page->layout()->addWidget(b);
  return b;
}

// Plain fields, so the panel frames show around them.
void plainFields(TKVStatusBar* b) {
  auto add = [b](TAlign align, int width) {
    auto* w = new QWidget(b);
    w->resize(width, 10);
    SetAlign(*w, align);
  };
  add(TAlign::alLeft, 120);
  add(TAlign::alLeft, 90);
}

QWidget* makeStatusBarPage(QWidget* parent) {
  auto* page = new QWidget(parent);
  auto* column = new QVBoxLayout(page);
  column->setSpacing(6);

  // The main window's bar: picture, no frames, path, entries and marks.
  TKVStatusBar* main = bar(page, TStyle::bsNone, TStyle::bsNone);
  main->setPicture(gallery::PaleTile());
  field(main, QStringLiteral("/home/anna/Bilder/Urlaub"), TAlign::alClient, false);
  field(main, QStringLiteral("0 Datei(en) markiert."), TAlign::alRight, true);  // outer end first
  field(main, QStringLiteral("12 Einträge"), TAlign::alRight, true);

  const std::pair<TStyle, TStyle> styles[] = {{TStyle::bsNone, TStyle::bsLowered}, {TStyle::bsSingle, TStyle::bsRaised},
                                              {TStyle::bsLowered, TStyle::bsSingle}, {TStyle::bsRaised, TStyle::bsFrame},
                                              {TStyle::bsFrame, TStyle::bsInFrame}, {TStyle::bsInFrame, TStyle::bsFrame}};
  for (const auto& [top, panel] : styles) plainFields(bar(page, top, panel));

  TKVStatusBar* open = bar(page, TStyle::bsLowered, TStyle::bsLowered);
  open->setDrawEnd(false);
  plainFields(open);
  bar(page, TStyle::bsFrame, TStyle::bsLowered);                       // no children: the band alone
  bar(page, TStyle::bsNone, TStyle::bsFrame)->setPicture(gallery::PaleTile());
  column->addStretch();
  return page;
}

const bool registered = velkaro::gallery::RegisterPage({QStringLiteral("TKVStatusBar"), makeStatusBarPage, 20});

}  // namespace
