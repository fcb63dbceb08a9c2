#pragma once

#include "providers/provider_scope.h"

#include <QStringList>

#include <optional>

namespace corvella {

// The audio or video file the app was started with (the desktop opens files with the app by naming them after
// the program, as a path or a file: URL), or none: the first argument after the program that names an existing
// file of a type the import takes. Other files are not taken in.
std::optional<QString> fileOpenedWithApp(const QStringList &arguments);

// Hands the file the app was started with to the import, which takes it in once a user is signed in.
void queueFileOpenedWithApp(ProviderScope &scope, const QStringList &arguments);

} // namespace corvella
