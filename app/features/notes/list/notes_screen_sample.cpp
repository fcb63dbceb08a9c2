/*
 * Builds the notes screen's preview data from a loosely typed map. fromMap converts the notes,
 * folders and window through the helpers above it, then reads the plain values. Missing keys fall
 * back to a loaded, online screen with nothing pending and nothing older, so a preview names only
 * what differs.
 */
#include "features/notes/list/notes_screen_sample.h"

#include <QJsonObject>

namespace corvella {

namespace {

Note sampleNote(const QVariantMap &map, const QDateTime &now)
{
    NoteFields fields;
    fields.id = map.value(QStringLiteral("id")).toString();
    fields.title = map.value(QStringLiteral("title")).toString();
    fields.originalText = map.value(QStringLiteral("transcript")).toString();
    fields.refinedText = fields.originalText;
    // Set only when the key is present, so a note without a summary stays distinct from one whose
    // summary is empty.
    if (map.contains(QStringLiteral("summary")))
        fields.summary = map.value(QStringLiteral("summary")).toString();
    if (map.contains(QStringLiteral("folderId")))
        fields.folderId = map.value(QStringLiteral("folderId")).toString();
    // Both offsets go back from now and add up: at noon, daysAgo 1 and minutesAgo 90 give 10:30
    // the day before. Without them the note is dated now.
    const QDateTime at = now.addDays(-map.value(QStringLiteral("daysAgo")).toInt())
                             .addSecs(-60 * map.value(QStringLiteral("minutesAgo")).toInt());
    fields.createdAt = Timestamp::fromDateTime(at);
    return Note(std::move(fields));
}

FolderViewState sampleWindow(const QVariantMap &window)
{
    FolderViewState state;
    // The one window flag that defaults to true; an absent window map therefore reads as a loaded
    // folder, not one still waiting.
    state.loaded = window.value(QStringLiteral("loaded"), true).toBool();
    state.hasMore = window.value(QStringLiteral("hasMore")).toBool();
    state.fromCache = window.value(QStringLiteral("fromCache")).toBool();
    state.failed = window.value(QStringLiteral("failed")).toBool();
    if (window.contains(QStringLiteral("total")))
        state.total = window.value(QStringLiteral("total")).toLongLong();
    return state;
}

} // namespace

NotesScreenSample NotesScreenSample::fromMap(const QVariantMap &sample, const QDateTime &now)
{
    NotesScreenSample snapshot;
    for (const QVariant &item : sample.value(QStringLiteral("notes")).toList())
        snapshot.notes.append(sampleNote(item.toMap(), now));
    // An absent key leaves the folders unset, as if not loaded yet, while an empty list means
    // loaded with no folders.
    if (sample.contains(QStringLiteral("folders"))) {
        QList<Folder> list;
        for (const QVariant &item : sample.value(QStringLiteral("folders")).toList()) {
            QJsonObject row = QJsonObject::fromVariantMap(item.toMap());
            // Replaces any created_at the map carries, so the sample folders share one creation
            // time.
            row.insert(QStringLiteral("created_at"), QStringLiteral("2024-01-01T00:00:00Z"));
            list.append(Folder::fromJson(row));
        }
        snapshot.folders = list;
    }
    snapshot.window = sampleWindow(sample.value(QStringLiteral("window")).toMap());
    snapshot.online = sample.value(QStringLiteral("online"), true).toBool();
    snapshot.pending = sample.value(QStringLiteral("pending")).toInt();
    snapshot.status = sample.value(QStringLiteral("status"), QStringLiteral("data")).toString();
    snapshot.more = sample.value(QStringLiteral("more")).toBool();
    return snapshot;
}

} // namespace corvella
