#pragma once
#include "shell/ui/child_window.h"

namespace t4e::ui {

// The About window: product, edition year, version and maker.
class AboutWindow : public ProcedureWindow {
  Q_OBJECT
 public:
  explicit AboutWindow(QWidget* parent = nullptr);
};

}  // namespace t4e::ui
