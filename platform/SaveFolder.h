#pragma once
// Where the save dialogs start.

#include <QString>

namespace jorvane::platform {

// The user's documents folder when it exists, else the home folder; with
// HOME unset or empty (a service, a stripped environment) the current
// folder, since Qt's home would be the root "/", where a user cannot write.
QString SaveFolder();

}  // namespace jorvane::platform
