// The folders' engine as a StorageEngine: a file opens as an attachment of the
// session's SQLite connection.
#include "records/storage_impl.h"

namespace t4e {

Status SessionImpl::openFile(FileBase& f, const QString& physicalName) {
  Attachment* a = nullptr;
  Status s = attach(physicalName, f.layout_, f.readOnly_, &a);
  if (s.ok()) f.schema_ = a;
  return s;
}

void SessionImpl::closeFile(FileBase& f) { release(static_cast<Attachment*>(f.schema_)); }

}  // namespace t4e
