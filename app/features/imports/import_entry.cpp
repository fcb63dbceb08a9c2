/*
 * Decides what the import entry opens for a list of sources, names each source for the chooser,
 * and builds the page locations of imported notes. A list with one source goes through
 * importSourceStep, so it gives the same step as asking for that source directly. The functions
 * keep no state, and importedNoteLocation only adds a query to what noteLocation returns.
 */
#include "features/imports/import_entry.h"

#include "core/l10n/app_localizations.h"

#include <QUrl>

namespace corvella {

ImportEntryStep importSourceStep(ImportSource source)
{
    switch (source) {
    case ImportSource::audio: return {ImportEntryStep::Kind::audioImport, {}, {}};
    case ImportSource::youtube: return {ImportEntryStep::Kind::route, QStringLiteral("/import/youtube"), {}};
    case ImportSource::document: return {ImportEntryStep::Kind::route, QStringLiteral("/import/document"), {}};
    }
    // Reached only by a value outside the enumerators; the default step has the kind nothing.
    return {};
}

ImportEntryStep importEntryStep(const QList<ImportSource> &sources)
{
    if (sources.isEmpty())
        return {};
    if (sources.size() == 1)
        return importSourceStep(sources.constFirst());
    // The list is passed on as it came, neither sorted nor checked for duplicates, so the caller
    // sets the order.
    return {ImportEntryStep::Kind::chooser, {}, sources};
}

QString importSourceTitle(ImportSource source)
{
    switch (source) {
    case ImportSource::audio: return l10nText(QStringLiteral("Audio"), QStringLiteral("အသံဖိုင်"));
    case ImportSource::youtube: return QStringLiteral("YouTube");
    case ImportSource::document: return l10nText(QStringLiteral("Document"), QStringLiteral("စာရွက်စာတမ်း"));
    }
    return {};
}

QString importSourceSubtitle(ImportSource source)
{
    switch (source) {
    case ImportSource::audio:
        return l10nText(QStringLiteral("Transcribe a recording file"), QStringLiteral("အသံဖိုင်ကို စာသားပြောင်းမယ်"));
    case ImportSource::youtube:
        return l10nText(QStringLiteral("Summarize from a video link"), QStringLiteral("ဗီဒီယိုလင့်ခ်ကနေ အနှစ်ချုပ်မယ်"));
    case ImportSource::document:
        return l10nText(QStringLiteral("PDF, Word, slides, sheets & text"), QStringLiteral("PDF, Word, Slide, ဇယားနဲ့ စာသား"));
    }
    return {};
}

QString noteLocation(const QString &noteId)
{
    // Percent-encoding gives plain ASCII, so fromLatin1 loses nothing: the id "a/b?c" becomes
    // "/note/a%2Fb%3Fc".
    return QStringLiteral("/note/") + QString::fromLatin1(QUrl::toPercentEncoding(noteId));
}

QString importedNoteLocation(const QString &noteId, std::optional<int> importedPages, std::optional<int> totalPages)
{
    QString location = noteLocation(noteId) + QStringLiteral("?fresh=1");
    // Only a partial import adds the counts: 10 of 25 pages gives
    // "?fresh=1&importedPages=10&totalPages=25", while 25 of 25 or a missing count leaves
    // "?fresh=1".
    if (importedPages && totalPages && *importedPages < *totalPages)
        location += QStringLiteral("&importedPages=%1&totalPages=%2").arg(*importedPages).arg(*totalPages);
    return location;
}

} // namespace corvella
