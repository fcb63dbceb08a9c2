/*
 * Turns the configuration's switches into an ordered list of import sources, and a source into its
 * fixed text name. With all three switches off the list is empty.
 */
#include "domain/imports/sources/import_sources.h"

#include "core/services/app_config.h"

namespace corvella {

QList<ImportSource> enabledImportSources(const AppConfig &config)
{
    QList<ImportSource> sources;
    if (config.audioImportEnabled)
        sources << ImportSource::audio;
    if (config.importYoutubeEnabled)
        sources << ImportSource::youtube;
    if (config.importDocumentEnabled)
        sources << ImportSource::document;
    return sources;
}

QString importSourceName(ImportSource source)
{
    switch (source) {
    case ImportSource::audio: return QStringLiteral("audio");
    case ImportSource::youtube: return QStringLiteral("youtube");
    case ImportSource::document: return QStringLiteral("document");
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return {};
}

} // namespace corvella
