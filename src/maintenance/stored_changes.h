#pragma once
#include <QObject>
#include <cstdint>

// A change stored by one window is announced to the others, so that what they
// show stays true: an open payer list rereads its rows and its counts pane when
// another window adds recipients or the totals view recounts a payer. The stores
// announce after their change is committed; a window that shows payers or
// recipients listens and rereads what it shows.
namespace t4e {

class StoredChanges : public QObject {
  Q_OBJECT
 public:
  static StoredChanges& instance();

  // A payer record was added, changed (its two counters included) or deleted.
  void announcePayer(int32_t payer) { emit payerStored(payer); }
  // Recipients of a payer were added, changed or deleted (their payer's counters
  // follow, and are announced as well).
  void announceRecipients(int32_t payer) { emit recipientsStored(payer); }

 signals:
  void payerStored(int32_t payer);
  void recipientsStored(int32_t payer);
};

}  // namespace t4e
