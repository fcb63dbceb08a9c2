#pragma once

#include "domain/imports/sources/import_sources.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvella {

// What the import entry does for the switched-on sources: nothing without any, the one source's own screen
// with exactly one, the chooser sheet with more.
struct ImportEntryStep
{
    enum class Kind { nothing, audioImport, route, chooser };

    Kind kind = Kind::nothing;
    // For route: "/import/youtube" or "/import/document".
    QString route;
    // For chooser: the sources in the order audio, YouTube, document.
    QList<ImportSource> sources;

    bool operator==(const ImportEntryStep &) const = default;
};

ImportEntryStep importEntryStep(const QList<ImportSource> &sources);
// What one source opens: the audio import, or its screen's route.
ImportEntryStep importSourceStep(ImportSource source);

// The chooser's row of a source, in the app language.
QString importSourceTitle(ImportSource source);
QString importSourceSubtitle(ImportSource source);

// "/note/<id>" with the id percent-encoded as one path segment, so that an id from a server reply can never
// name another route.
QString noteLocation(const QString &noteId);
// The imported note's page: "?fresh=1", and the page counts of a document when fewer pages were imported
// than it has (both counts must be known).
QString importedNoteLocation(const QString &noteId, std::optional<int> importedPages = std::nullopt,
                             std::optional<int> totalPages = std::nullopt);

} // namespace corvella
