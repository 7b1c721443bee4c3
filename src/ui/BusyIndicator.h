#pragma once
// A long listing or preview: the wait cursor once it has run a while, and
// after about half a second a field of the status bar tells how far it is.
// The work runs on the window's thread without letting other events in; the
// field is painted straight away instead.
#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include "files/BatchProgress.h"

namespace velkaro {

class TLabel3D;

class TBusyIndicator final : public IBatchProgress {
 public:
  // text takes %1 (done) and, for a known total, %2. The caller gives the
  // field its own caption back afterwards.
  TBusyIndicator(TLabel3D& field, QString text, int showAfterMs = 500);
  ~TBusyIndicator() override;  // the normal cursor again
  TBusyIndicator(const TBusyIndicator&) = delete;
  TBusyIndicator& operator=(const TBusyIndicator&) = delete;

  // Always goes on: a listing or preview is not stopped half way.
  bool Continue(std::size_t done, std::size_t total) override;
  // Whether the field showed the progress.
  bool Shown() const { return FShown; }

 private:
  QPointer<TLabel3D> FField;
  QString FText;
  int FShowAfterMs;
  QElapsedTimer FClock;
  bool FWaitCursor = false;
  bool FShown = false;
};

}  // namespace velkaro
