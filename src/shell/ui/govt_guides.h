#pragma once
#include "shell/ui/child_window.h"

namespace t4e::ui {

class LinkText;

// "Internet Guides": one link to the government's page of electronic filing
// services (French page while the interface is French). Its texts are English in
// both languages.
class GovtGuides : public ProcedureWindow {
  Q_OBJECT
 public:
  explicit GovtGuides(QWidget* parent = nullptr);
  LinkText* link() const { return link_; }

 private:
  LinkText* link_;
};

}  // namespace t4e::ui
