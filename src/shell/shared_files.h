#pragma once
#include <QString>

// The program's shared files: translations, help pages, form pictures, code-table
// sources and the icon. An installed program has them under /usr/share/t4e/ (beside
// its bin/ folder, wherever the package was unpacked); a program run from its build
// folder has the build folder's copy.
namespace t4e {

// The folder that holds the shared files, ending in "/".
QString sharedFilesDir();

// The shared file `name` ("forms/T619.svg", "help", "translations"); an absolute
// path is returned as it is.
QString sharedFile(const QString& name);

}  // namespace t4e
