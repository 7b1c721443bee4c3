#pragma once
// Drives modal windows from inside their own exec loops, the way a person
// answers them one after another.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace velkaro::test {

// Plays one action on each modal window that comes up, in order, from inside
// its exec loop. A modal window beyond the script is closed and counted, so a
// test never hangs on a window it did not expect.
class ModalScript {
 public:
  explicit ModalScript(std::vector<std::function<void(QWidget*)>> actions = {})
      : actions_(std::move(actions)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    timer_.start(2);
  }
  std::size_t played() const { return next_; }
  // Windows beyond the script, and windows an action left open.
  int unexpected() const { return unexpected_ + leftOpen_; }

 private:
  void tick() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) return;
    const bool scripted = next_ < actions_.size();
    if (scripted) actions_[next_++](w);
    else ++unexpected_;
    // A window nobody expected, or one an action failed to close: close it
    // rather than hang the test.
    if (w->isVisible()) {
      if (scripted) ++leftOpen_;
      w->close();
    }
  }

  std::vector<std::function<void(QWidget*)>> actions_;
  std::size_t next_ = 0;
  int unexpected_ = 0;
  int leftOpen_ = 0;
  QTimer timer_;
};

}  // namespace velkaro::test
