#pragma once

#include <QList>
#include <QString>

namespace corvella {

struct AppConfig;

enum class ImportSource { audio, youtube, document };

// The import sources the remote configuration switches on, always in the order audio, YouTube, document.
QList<ImportSource> enabledImportSources(const AppConfig &config);
// "audio", "youtube" or "document".
QString importSourceName(ImportSource source);

} // namespace corvella
