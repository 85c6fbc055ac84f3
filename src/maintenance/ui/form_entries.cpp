#include "maintenance/ui/form_entries.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QRegularExpressionValidator>

#include "records/cp1252.h"
#include "shell/ui/message_box.h"

namespace t4e::ui {
namespace {

struct PatternShape {
  const char* mask;
  int digits;
};

PatternShape shapeOf(PatternEdit::Pattern p) {
  switch (p) {
    case PatternEdit::Telephone: return {"(999) 999-9999; ", 10};
    case PatternEdit::Sin: return {"999-999-999; ", 9};
    case PatternEdit::BusinessNumber: return {"99999 9999 \\R\\P9999; ", 13};
    case PatternEdit::QuebecIdentifier: return {"9999999999 \\R\\S 9999; ", 14};
  }
  return {"", 0};
}

QString digitsOf(const QString& text) {
  QString d;
  for (QChar c : text)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

}  // namespace

QValidator::State Windows1252Validator::validate(QString& input, int&) const {
  return cp1252::firstOutside(input).isNull() ? Acceptable : Invalid;
}

PatternEdit::PatternEdit(Pattern pattern, QWidget* parent) : QLineEdit(parent), pattern_(pattern) {
  const QString shown = QString::fromLatin1(shapeOf(pattern).mask).section(';', 0, 0).remove('\\');
  setMinimumWidth(fontMetrics().horizontalAdvance(shown + "00") + 8);
}

void PatternEdit::setValue(int64_t value) {
  const int width = shapeOf(pattern_).digits;
  setInputMask(QString());
  setText(value == 0 ? QString() : QString::number(value).rightJustified(width, '0'));
  showBlankOrValue();
  setModified(false);
}

bool PatternEdit::value(int64_t* out) const {
  const QString d = digitsOf(text());
  if (d.isEmpty()) {
    *out = 0;
    return true;
  }
  if (d.size() != shapeOf(pattern_).digits) return false;
  *out = d.toLongLong();
  return true;
}

void PatternEdit::showBlankOrValue() {
  const QString d = digitsOf(text());
  const bool modified = isModified();
  if (d.isEmpty() && !hasFocus()) {
    setInputMask(QString());
    setText(QString());
  } else if (inputMask().isEmpty()) {
    setInputMask(QString::fromLatin1(shapeOf(pattern_).mask));
    setText(d);
  }
  setModified(modified);
}

void PatternEdit::focusInEvent(QFocusEvent* e) {
  showBlankOrValue();
  QLineEdit::focusInEvent(e);
  if (digitsOf(text()).isEmpty()) setCursorPosition(0);
}

void PatternEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);  // accepts the entry first
  showBlankOrValue();
}

void tellIncompleteNumber(QWidget* parent) {
  showMessage(QCoreApplication::translate("FormEntries", "Incomplete Number"),
              QCoreApplication::translate("FormEntries",
                                          "Type every digit of the number,|or leave it blank."),
              MessageIcon::Exclamation, QMessageBox::Ok, QMessageBox::Ok, true, parent);
}

void makeDigitsEdit(QLineEdit* e, int digits) {
  e->setMaxLength(digits);
  e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(digits + 1, '0')) + 8);
  e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QString(digits + 2, '0')) + 16);
  e->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), e));
}

}  // namespace t4e::ui
