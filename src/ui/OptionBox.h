#pragma once
// The main window's option check box: a white 12 x 12 box without a caption
// of its own (a 3D label beside it serves as caption). Drawn here because the
// styles' indicators are larger than 12 pixels and would be cut off.
#include <QCheckBox>

namespace velkaro {

class TOptionBox final : public QCheckBox {
  Q_OBJECT

 public:
  explicit TOptionBox(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;
};

}  // namespace velkaro
