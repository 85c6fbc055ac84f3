#pragma once
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>
#include <functional>

#include "maintenance/ui/form_fields.h"
#include "records/field_types.h"

// The usual entries of a form, bound to a member of the form's record:
//
//   fields.add(textEntry(edit, &rec, &User::USERNAME, 22));     // 22 of its 35 characters
//   fields.add(patternEntry(phone, &rec, &User::CONTACTPHONE));  // phone is a PatternEdit
//   fields.add(digitsEntry(extn, &rec, &Transmitter::TECHEXTENSION, 4));
//   fields.add(checkEntry(box, &rec, &Payer::CONTACTDEFAULT));
//
// Each entry shows its field when the form shows the record, and its accept
// action stores the operator's value. Text entries take only characters of the
// Windows-1252 repertoire the records hold: others cannot be typed or pasted.
namespace t4e::ui {

// Refuses input holding a character outside Windows-1252.
class Windows1252Validator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

// A number entered through a pattern of digit places and fixed characters
// ("(###) ###-####"): blank when zero, the pattern shown while it is edited.
// Every place may be left unfilled: the entry is taken when it is left, and the
// form's check of the number (if any) judges it.
class PatternEdit : public QLineEdit {
  Q_OBJECT
 public:
  enum Pattern { Telephone, Sin, BusinessNumber, QuebecIdentifier };
  explicit PatternEdit(Pattern pattern, QWidget* parent = nullptr);

  void setValue(int64_t value);
  // The number typed: a telephone's digits where they stand (an unfilled place
  // counts 0), an identifier's digits as typed; 0 when blank.
  int64_t value() const;
  Pattern pattern() const { return pattern_; }

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void showBlankOrValue();
  QString places() const;
  Pattern pattern_;
};

template <class R, int N>
FormEntry textEntry(QLineEdit* e, R* record, Text<N> R::*member, int maxChars = N) {
  e->setMaxLength(maxChars);
  e->setValidator(new Windows1252Validator(e));
  return {e,
          [e, member](const void* r) {
            e->setText((static_cast<const R*>(r)->*member).str());
            e->setModified(false);
          },
          [e, record, member] {
            (record->*member).set(e->text());
            return true;
          }};
}

// A multi-line text of at most N characters.
template <class R, int N>
FormEntry memoEntry(QPlainTextEdit* e, R* record, Text<N> R::*member) {
  QObject::connect(e, &QPlainTextEdit::textChanged, e, [e] {
    const QString t = e->toPlainText();
    int pos = 0;
    QString copy = t;
    if (t.size() > N || Windows1252Validator().validate(copy, pos) != QValidator::Acceptable) e->undo();
  });
  return {e,
          [e, member](const void* r) {
            e->setPlainText((static_cast<const R*>(r)->*member).str());
            e->document()->setModified(false);
          },
          [e, record, member] {
            (record->*member).set(e->toPlainText());
            return true;
          }};
}

// A number field (int32, or a decimal without places) behind a pattern.
template <class R, class F>
FormEntry patternEntry(PatternEdit* e, R* record, F R::*member,
                       std::function<bool(int64_t)> check = nullptr) {
  return {e,
          [e, member](const void* r) {
            const F& f = static_cast<const R*>(r)->*member;
            if constexpr (std::is_integral_v<F>) e->setValue(f);
            else e->setValue(f.scaled);
          },
          [e, record, member, check] {
            const int64_t v = e->value();
            F& f = record->*member;
            if constexpr (std::is_integral_v<F>) f = F(v);
            else f.set(v);
            return !check || check(v);
          }};
}

// Up to `digits` digits, blank when zero (extensions, transmitter numbers).
void makeDigitsEdit(QLineEdit* e, int digits);
template <class R, class F>
FormEntry digitsEntry(QLineEdit* e, R* record, F R::*member, int digits) {
  makeDigitsEdit(e, digits);
  return {e,
          [e, member](const void* r) {
            const F& f = static_cast<const R*>(r)->*member;
            int64_t v = 0;
            if constexpr (std::is_integral_v<F>) v = f;
            else v = f.scaled;
            e->setText(v == 0 ? QString() : QString::number(v));
            e->setModified(false);
          },
          [e, record, member] {
            const int64_t v = e->text().toLongLong();
            F& f = record->*member;
            if constexpr (std::is_integral_v<F>) f = F(v);
            else f.set(v);
            return true;
          }};
}

// A 0/1 flag.
template <class R>
FormEntry checkEntry(QCheckBox* box, R* record, uint8_t R::*member) {
  return {box, [box, member](const void* r) { box->setChecked((static_cast<const R*>(r)->*member) != 0); },
          [box, record, member] {
            record->*member = box->isChecked() ? 1 : 0;
            return true;
          }};
}

// A one-character code chosen by radios: each button of the group has its code
// as the property "code".
template <class R>
FormEntry radioEntry(QWidget* group, QButtonGroup* buttons, R* record, Text<1> R::*member) {
  return {group,
          [buttons, member](const void* r) {
            const QString code = (static_cast<const R*>(r)->*member).str();
            buttons->setExclusive(false);
            for (QAbstractButton* b : buttons->buttons()) b->setChecked(b->property("code").toString() == code);
            buttons->setExclusive(true);
          },
          [buttons, record, member] {
            if (QAbstractButton* b = buttons->checkedButton()) (record->*member).set(b->property("code").toString());
            return true;
          }};
}

// A drop list whose field holds the chosen item's position plus `offset`
// (1-based: offset 0; 0-based: offset -1), as a one-digit text or a number.
template <class R, class F>
FormEntry positionEntry(QComboBox* list, R* record, F R::*member, int offset) {
  return {list,
          [list, member, offset](const void* r) {
            const F& f = static_cast<const R*>(r)->*member;
            int stored = 0;
            if constexpr (std::is_integral_v<F>) stored = int(f);
            else stored = f.str().toInt();
            list->setCurrentIndex(stored - offset - 1);  // -1: none chosen
          },
          [list, record, member, offset] {
            const int index = list->currentIndex();
            if (index < 0) return true;
            F& f = record->*member;
            if constexpr (std::is_integral_v<F>) f = F(index + 1 + offset);
            else f.set(QString::number(index + 1 + offset));
            return true;
          }};
}

}  // namespace t4e::ui
