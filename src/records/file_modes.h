#pragma once
#include <QString>
#include <sys/types.h>

// The modes of what the program creates. Files hold SINs and incomes: by default
// they are their owner's only (0600, folders 0700). A folder an office shares
// among its operators is marked the usual way, with the set-group-ID bit
// (chmod g+s): what is created in it is then readable and writable by the
// folder's group too (0660, folders 0770, keeping the mark), so every operator of
// the group can open the data files another one made.
namespace t4e {

// The mode of a file created in `folder`.
mode_t newFileMode(const QString& folder);
// The mode of a folder created in `parent`.
mode_t newFolderMode(const QString& parent);
// Gives a file just created in its folder the mode newFileMode() says; false
// with the system's reason when it could not be set.
bool setNewFileMode(const QString& path, QString* why = nullptr);

}  // namespace t4e
