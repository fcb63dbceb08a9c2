#pragma once

#include <QString>

namespace corvella {

// The folder key of the notes without a folder. A folder key names one folder window of the notes list, one
// entry of the folder counts or one choice of the folder filter: a folder id, or this key.
inline const QString kUnfiledFolderKey = QStringLiteral("__unfiled__");

} // namespace corvella
