/*
 * Feeds fixed folders and notes through the same paletteEntries() call and model the palette uses,
 * so samples follow its real filtering and order. The clock is a constant, which keeps times and
 * date headers independent of the day it runs.
 */
#include "features/search/palette/palette_samples.h"

#include "core/l10n/app_localizations.h"
#include "features/search/utils/search_text.h"

#include <QJsonObject>

namespace corvella {

namespace {

Folder sampleFolder(const QString &id, const QString &name, const QString &icon, const QString &color)
{
    return Folder::fromJson(QJsonObject{{"id", id}, {"user_id", "u1"}, {"name", name}, {"icon", icon}, {"color", color},
                                        {"created_at", "2024-01-01T00:00:00Z"}});
}

Note sampleNote(const QString &id, const QString &title, const QString &summary, const QDateTime &created)
{
    NoteFields fields;
    fields.id = id;
    fields.userId = QStringLiteral("u1");
    fields.title = title;
    fields.summary = summary;
    fields.createdAt = Timestamp::fromDateTime(created);
    fields.updatedAt = fields.createdAt;
    return Note(fields);
}

} // namespace

PaletteEntriesModel *PaletteSamples::entries(const QString &fieldText, const QString &language, bool importsOn)
{
    const QDateTime now(QDate(2024, 6, 3), QTime(15, 0));
    // Newest first, as PaletteInputs expects. The first note falls on the sample day, at 14:00,
    // and has a second summary line that must not show; the fourth has neither title nor summary;
    // the fifth lies beyond the four recent notes and appears only through a query.
    const QList<Note> notes{
        sampleNote(QStringLiteral("n1"), QStringLiteral("Recording tips for interviews"), QStringLiteral("Keep the phone close.\nMore"),
                   now.addSecs(-3600)),
        sampleNote(QStringLiteral("n2"), QStringLiteral("Budget review"), QStringLiteral("Spending stays flat."), now.addDays(-1)),
        sampleNote(QStringLiteral("n3"), QStringLiteral("အစည်းအဝေး မှတ်တမ်း"), QStringLiteral("နောက်လအတွက် အစီအစဉ်"), now.addDays(-3)),
        sampleNote(QStringLiteral("n4"), QString(), QString(), now.addDays(-9)),
        sampleNote(QStringLiteral("n5"), QStringLiteral("Recipe ideas"), QStringLiteral("Soup for the week."), now.addDays(-20)),
    };
    PaletteInputs inputs;
    inputs.fieldText = fieldText;
    inputs.now = now;
    if (importsOn)
        inputs.imports = {ImportSource::audio, ImportSource::youtube, ImportSource::document};
    // "Recordings" shares its beginning with the Record action and the first note, so "rec" fills
    // several sections at once.
    inputs.folders = QList<Folder>{sampleFolder(QStringLiteral("f1"), QStringLiteral("Work"), QStringLiteral("briefcase"), QStringLiteral("blue")),
                                   sampleFolder(QStringLiteral("f2"), QStringLiteral("Recordings"), QStringLiteral("star"), QStringLiteral("amber")),
                                   sampleFolder(QStringLiteral("f3"), QStringLiteral("ကျောင်း"), QStringLiteral("book"), QStringLiteral("emerald"))};
    inputs.recentNotes = notes;
    // Matched against the trimmed text, the same query paletteEntries() works with.
    inputs.matches = deviceMatches(notes, fieldText.trimmed());
    auto *model = new PaletteEntriesModel;
    model->setEntries(paletteEntries(lookupAppLocalizations(language), inputs));
    // The model has no parent, so it is handed to the QML engine, whose garbage collector deletes
    // it once no script refers to it.
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

} // namespace corvella
