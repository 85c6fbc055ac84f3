#pragma once
#include <QString>

namespace t4e {

// The working directory: where operators, transmitter, code tables, tags, work files
// and "Slx12.INI" live. `requested` (from --workdir) wins, then $T4E_WORKDIR, then
// $XDG_DATA_HOME/t4e (default ~/.local/share/t4e). The directory is created when
// missing and made the process's current directory. Returns it ending in "/", or
// an empty text with the reason in *problem.
QString enterWorkingDirectory(const QString& requested, QString* problem);

}  // namespace t4e
