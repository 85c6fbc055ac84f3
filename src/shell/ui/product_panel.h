#pragma once
#include <QWidget>

// The program's name, tax year, version and maker, as the splash and About
// windows show them.
namespace t4e::ui {

class ProductPanel : public QWidget {
  Q_OBJECT
 public:
  explicit ProductPanel(QWidget* parent = nullptr);
};

}  // namespace t4e::ui
