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
    // "0": a digit place the operator may leave unfilled.
    case PatternEdit::Telephone: return {"(000) 000-0000; ", 10};
    case PatternEdit::Sin: return {"000-000-000; ", 9};
    case PatternEdit::BusinessNumber: return {"00000 0000 \\R\\P0000; ", 13};
    case PatternEdit::QuebecIdentifier: return {"0000000000 \\R\\S 0000; ", 14};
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

// The digits in the places of the pattern, a place left unfilled as a blank.
QString PatternEdit::places() const {
  if (inputMask().isEmpty()) return digitsOf(text()).rightJustified(shapeOf(pattern_).digits, ' ');
  const QString mask = QString::fromLatin1(shapeOf(pattern_).mask).section(';', 0, 0);
  const QString shown = displayText();
  QString out;
  int at = 0;
  for (int i = 0; i < mask.size(); ++i, ++at) {
    if (mask.at(i) == '\\') {
      ++i;  // a fixed character
      continue;
    }
    if (mask.at(i) != '0' && mask.at(i) != '9') continue;
    const QChar c = at < shown.size() ? shown.at(at) : QChar(' ');
    out += c.isDigit() ? c : QChar(' ');
  }
  return out;
}

int64_t PatternEdit::value() const {
  const QString p = places();
  // A telephone takes the digits where they stand (an unfilled place is 0). An
  // identifier is the digits typed, so one left partly typed is a number the
  // check refuses with its own message; a business number's root and reference
  // are each the digits typed in their places.
  switch (pattern_) {
    case Telephone: return p.trimmed().isEmpty() ? 0 : QString(p).replace(' ', '0').toLongLong();
    case BusinessNumber: return digitsOf(p.left(9)).toLongLong() * 10000 + digitsOf(p.mid(9)).toLongLong();
    case Sin:
    case QuebecIdentifier: break;
  }
  return digitsOf(p).toLongLong();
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

void makeDigitsEdit(QLineEdit* e, int digits) {
  e->setMaxLength(digits);
  e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(digits + 1, '0')) + 8);
  e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QString(digits + 2, '0')) + 16);
  e->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), e));
}

}  // namespace t4e::ui
