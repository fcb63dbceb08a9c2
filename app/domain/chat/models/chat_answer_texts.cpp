/*
 * Turns an answer's Markdown into the texts for sharing it, laying it out as a PDF or saving it as
 * a note, and reads two small values around those actions: a note's id in a reply and the next
 * rating. The shared text, both derived titles and the preview start from markdownToPlain and then
 * take a line or a length of its result, while the PDF body keeps the Markdown. The functions keep
 * no state between calls.
 */
#include "domain/chat/models/chat_answer_texts.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/script_helpers.h"
#include "domain/chat/models/chat_plain_text.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

namespace corvella {

namespace {

constexpr int kPreviewGraphemes = 200;
constexpr int kTitleMinGraphemes = 4;

} // namespace

QString chatShareSignature(const QString &webBaseUrl)
{
    QString host = QUrl(webBaseUrl).host();
    if (host.startsWith(QLatin1String("www.")))
        host = host.mid(4);
    // QUrl finds a host only behind a scheme: "example.com" on its own parses as a path, so the
    // host is empty and the trimmed input stands in for it.
    if (host.isEmpty())
        host = webBaseUrl.trimmed();
    return QStringLiteral("— Corvella · ") + host;
}

QString chatShareText(const QString &markdown, const QString &webBaseUrl)
{
    return markdownToPlain(markdown) + QStringLiteral("\n\n") + chatShareSignature(webBaseUrl);
}

QString chatPdfTitle(const QString &markdown)
{
    for (const QString &line : markdownToPlain(markdown).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return QStringLiteral("Corvella");
}

QString chatPdfText(const QString &markdown, const QString &webBaseUrl)
{
    return markdown + QStringLiteral("\n\n") + chatShareSignature(webBaseUrl);
}

QString chatSaveNoteTitleFrom(const QString &markdown, const QString &fallback)
{
    // The Unicode option lets \s match white space beyond ASCII, such as a no-break space after a
    // bullet.
    static const QRegularExpression leading(QStringLiteral("^[•>\\-\\s]+"), QRegularExpression::UseUnicodePropertiesOption);
    for (const QString &line : markdownToPlain(markdown).split(QLatin1Char('\n'))) {
        // "• Yes" leaves three graphemes and is passed over; "• Yes!" leaves four and becomes the
        // title.
        const QString candidate = QString(line).remove(leading).trimmed();
        // More than 3 graphemes means the text goes on past the third one.
        if (graphemeCutPosition(candidate, kTitleMinGraphemes - 1) != -1)
            return candidate;
    }
    return fallback;
}

QString chatSaveNotePreview(const QString &markdown)
{
    const QString plain = markdownToPlain(markdown);
    const qsizetype cut = graphemeCutPosition(plain, kPreviewGraphemes);
    if (cut == -1)
        return plain;
    // White space before the cut is dropped so that the ellipsis touches the last word; the check
    // on end stops the walk at the start of the text.
    qsizetype end = cut;
    while (end > 0 && plain.at(end - 1).isSpace())
        --end;
    return plain.left(end) + QChar(0x2026);
}

QString chatSaveNoteDefaultTitle()
{
    return l10nText(QStringLiteral("Chat Note"), QStringLiteral("Chat မှတ်စု"));
}

std::optional<QString> chatSavedNoteId(const QJsonObject &reply)
{
    QJsonValue found;
    const QJsonValue note = reply.value(QStringLiteral("note"));
    if (note.isObject())
        found = note.toObject().value(QStringLiteral("id"));
    // A default QJsonValue is null, so a reply without a note object falls through to these keys.
    // The first value that is not null ends the search even if it is unusable: a number in note.id
    // gives no id, whatever "id" holds.
    for (const QString &key : {QStringLiteral("id"), QStringLiteral("noteId")}) {
        if (found.isNull() || found.isUndefined())
            found = reply.value(key);
    }
    const QString id = found.isString() ? found.toString() : QString();
    // 36 characters with hyphens: braces or other spellings QUuid accepts are not a note route's form.
    if (id.size() != 36 || QUuid::fromString(id).isNull())
        return std::nullopt;
    return id.toLower();
}

std::optional<int> chatNextFeedback(std::optional<int> current, int chosen)
{
    // With 1 shown, choosing 1 again clears the rating and choosing -1 replaces it.
    if (current && *current == chosen)
        return std::nullopt;
    return chosen;
}

} // namespace corvella
