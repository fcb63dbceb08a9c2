/*
 * Plans how an offline item edit lands on the row the server holds now. planNoteItemReplay settles
 * a speakers edit itself and sends other kinds to planWithoutStamp, which compares the summary or
 * patches the server's extraction through OverviewExtraction. A text change that finds its target
 * becomes a write, one whose target is missing or changed becomes a notice, and an edit with
 * nothing to apply becomes nothing. The edit time is added last, and to writes alone.
 */
#include "domain/notes/outbox/note_item_replay.h"

#include "core/models/json_format_exception.h"
#include "domain/notes/models/overview_extraction.h"

#include <QJsonValue>

#include <optional>

namespace corvella {
namespace {

QString trimmedText(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString().trimmed() : QString();
}

std::optional<QString> optionalText(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// A JSON number is a double, so a fraction is cut toward zero (2.7 gives 2). A missing or
// non-number index gives none, which stays distinct from index 0.
std::optional<qint64> optionalIndex(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return std::nullopt;
    return qint64(value.toDouble());
}

// The server's extraction, or none when it has no item. A stored object that cannot be read counts as none:
// the edit is then kept as a notice rather than lost.
std::optional<OverviewExtraction> serverExtraction(const QJsonObject &row)
{
    try {
        return OverviewExtraction::fromJson(row.value(QStringLiteral("extractions")));
    } catch (const JsonFormatException &) {
        return std::nullopt;
    }
}

ReplayWrite writeExtractions(const QJsonObject &extractions)
{
    return ReplayWrite{QJsonObject{{QStringLiteral("extractions"), extractions}}};
}

// The order of the checks matters: a removal is settled before the text is tested, since it needs
// none, while an add or edit with blank text is dropped at that test.
NoteItemReplay planWithoutStamp(const QJsonObject &row, const QJsonObject &intent, const QString &kind)
{
    const QString text = trimmedText(intent, QStringLiteral("text"));

    if (kind == QLatin1String("summary")) {
        if (text.isEmpty())
            return ReplayNothing{};
        // All three texts are compared trimmed. With base "A" and text "B", a server summary of
        // "B" needs no write, "A" is replaced by "B", and "C" stays while "B" becomes a notice.
        const QString serverSummary = trimmedText(row, QStringLiteral("summary"));
        if (serverSummary == text)
            return ReplayNothing{};
        // A summary that differs from the one the edit started from was regenerated meanwhile.
        if (serverSummary != trimmedText(intent, QStringLiteral("base")))
            return ReplayKeepAsNotice{QStringLiteral("summary"), text};
        return ReplayWrite{QJsonObject{{QStringLiteral("summary"), text}}};
    }

    const QString section = optionalText(intent, QStringLiteral("section")).value_or(QString());
    if (section.isEmpty())
        return ReplayNothing{};
    const std::optional<OverviewExtraction> extraction = serverExtraction(row);

    if (kind == QLatin1String("remove")) {
        if (!extraction)
            return ReplayNothing{};
        const std::optional<QJsonObject> removed = OverviewExtraction::removeItem(extraction->raw(),
            optionalText(intent, QStringLiteral("expectedText")), optionalText(intent, QStringLiteral("itemId")),
            optionalIndex(intent, QStringLiteral("index")), section);
        // A removal carries no text worth keeping, so a target that isn't found ends in nothing
        // rather than a notice.
        if (!removed)
            return ReplayNothing{};
        return writeExtractions(*removed);
    }

    if (text.isEmpty())
        return ReplayNothing{};

    if (kind == QLatin1String("add")) {
        if (!extraction)
            return ReplayKeepAsNotice{section, text};
        const std::optional<QJsonObject> added = OverviewExtraction::addStringItem(
            extraction->raw(), optionalIndex(intent, QStringLiteral("index")), section, text);
        if (!added)
            return ReplayKeepAsNotice{section, text};
        return writeExtractions(*added);
    }

    // An edit of an existing item.
    if (!extraction)
        return ReplayKeepAsNotice{section, text};
    std::optional<QJsonObject> patched;
    const std::optional<QString> itemId = optionalText(intent, QStringLiteral("itemId"));
    const std::optional<qint64> index = optionalIndex(intent, QStringLiteral("index"));
    const std::optional<QString> expected = optionalText(intent, QStringLiteral("expectedText"));
    // An item id takes precedence over a position. Without an id, both the index and the text
    // expected there are needed, as an index alone could point at another item after a
    // regeneration; otherwise patched stays empty and the edit becomes a notice.
    if (itemId)
        patched = OverviewExtraction::patchObjectItem(extraction->raw(), *itemId, section, text);
    else if (index && expected)
        patched = OverviewExtraction::patchStringItem(extraction->raw(), section, *index, *expected, text);
    if (!patched)
        return ReplayKeepAsNotice{section, text};
    return writeExtractions(*patched);
}

} // namespace

NoteItemReplay planNoteItemReplay(const QJsonObject &row, const QJsonObject &intent)
{
    // An intent without a kind is an edit, and planWithoutStamp treats a kind it doesn't recognise
    // the same way.
    const QString kind = optionalText(intent, QStringLiteral("kind")).value_or(QStringLiteral("edit"));

    if (kind == QLatin1String("speakers")) {
        const QJsonValue speakers = intent.value(QStringLiteral("speakers"));
        if (speakers.isArray())
            return ReplayWrite{QJsonObject{{QStringLiteral("speakers"), speakers}}};
        return ReplayNothing{};
    }

    NoteItemReplay plan = planWithoutStamp(row, intent, kind);
    const QJsonValue editedAt = intent.value(QStringLiteral("summary_edited_at"));
    // The pointer reaches into plan, so the insert changes the result itself. A null time counts
    // as absent.
    if (auto *write = std::get_if<ReplayWrite>(&plan); write && !editedAt.isUndefined() && !editedAt.isNull())
        write->columns.insert(QStringLiteral("summary_edited_at"), editedAt);
    return plan;
}

} // namespace corvella
