#pragma once
#include "shell/ui/child_window.h"

namespace t4e::ui {

class LinkText;

// "InternetGateway": the link to the government's Internet file-transfer entry
// page, English or French by the interface language.
class InternetGateways : public ProcedureWindow {
  Q_OBJECT
 public:
  explicit InternetGateways(QWidget* parent = nullptr);
  LinkText* link() const { return link_; }

 private:
  LinkText* link_;
};

}  // namespace t4e::ui
