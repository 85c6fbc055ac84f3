#pragma once
#include <QString>

// What the file layer hands back: 0 for success, else the number of its message in
// the message table (file_messages.h) with the values its text needs.
namespace t4e {

namespace msg {
// Numbers of the file layer's messages used by the storage layer.
inline constexpr int None = 0;
inline constexpr int RecordRetrieval = 1;     // a record read that cannot be used; a server that cannot be read from
inline constexpr int AccessDenied = 2;        // a file another program holds; a server that refuses the station's login
inline constexpr int RecordInsertError = 4;
inline constexpr int CloseError = 6;
inline constexpr int ChangedByOther = 8;      // "Record Was Not Updated"
inline constexpr int ChangedOrDeleted = 9;    // "Record Retrieval Error": gone since it was read
inline constexpr int CreationError = 12;      // fatal
inline constexpr int DeleteError = 13;
inline constexpr int DuplicateKey = 15;
inline constexpr int ValueList = 17;
inline constexpr int ValueRange = 18;
inline constexpr int LoadError = 21;          // a server that cannot be connected to
inline constexpr int TransactionCancelled = 24;  // a server lost in the middle of a change
inline constexpr int AccessError = 26;        // fatal
inline constexpr int UpdateError = 28;
inline constexpr int KeyNotBuilt = 29;        // fatal
inline constexpr int InvalidKey = 30;
inline constexpr int RecordNotRead = 31;
inline constexpr int AutoIncrementError = 35;
inline constexpr int EndOfFile = 40;
}  // namespace msg

struct Status {
  int message = msg::None;
  QString file;       // %File
  QString key;        // %Key
  QString field;      // %Field
  QString value;      // %Message
  QString errorText;  // %ErrorText
  // A record was read but a value of it does not fit its field: the file holds
  // it, yet it cannot be used. Reading on goes past it.
  bool unusableRecord = false;

  bool ok() const { return message == msg::None; }
  explicit operator bool() const { return ok(); }
  bool notFound() const { return message == msg::RecordNotRead; }
  bool endOfFile() const { return message == msg::EndOfFile; }

  static Status success() { return {}; }
};

}  // namespace t4e
