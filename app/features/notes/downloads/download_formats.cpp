#include "features/notes/downloads/download_formats.h"

#include "core/l10n/app_localizations.h"
#include "core/utils/text_utils.h"

#include <QRegularExpression>

namespace corvella {

namespace {

// Counted in UTF-16 units, as QString::size() does. Eighty Myanmar letters take three UTF-8 bytes
// each, 240 in all, so with a four-character extension the name still fits the 255-byte limit
// common on Linux file systems.
constexpr qsizetype kFileNameUnits = 80;

} // namespace

QString downloadFormatName(DownloadFormat format)
{
    switch (format) {
    case DownloadFormat::pdf: return QStringLiteral("pdf");
    case DownloadFormat::markdown: return QStringLiteral("markdown");
    case DownloadFormat::text: return QStringLiteral("text");
    case DownloadFormat::word: return QStringLiteral("word");
    case DownloadFormat::audio: return QStringLiteral("audio");
    }
    return {};
}

// Compares against downloadFormatName, so the two directions cannot disagree, but a new format
// must also be added to this list or its name will not be found. The match is case-sensitive:
// "PDF" gives none.
std::optional<DownloadFormat> downloadFormatNamed(const QString &name)
{
    for (DownloadFormat format : {DownloadFormat::pdf, DownloadFormat::markdown, DownloadFormat::text,
                                  DownloadFormat::word, DownloadFormat::audio}) {
        if (downloadFormatName(format) == name)
            return format;
    }
    return std::nullopt;
}

QString downloadExtension(DownloadFormat format)
{
    switch (format) {
    case DownloadFormat::pdf: return QStringLiteral(".pdf");
    case DownloadFormat::markdown: return QStringLiteral(".md");
    case DownloadFormat::text: return QStringLiteral(".txt");
    // The old extension fits the content: wordDocument writes HTML, not the zipped package that
    // .docx stands for.
    case DownloadFormat::word: return QStringLiteral(".doc");
    case DownloadFormat::audio: return QStringLiteral(".m4a");
    }
    return {};
}

QList<DownloadFormat> offeredDownloadFormats(bool hasText, bool hasAudio)
{
    QList<DownloadFormat> formats;
    if (hasText)
        formats << DownloadFormat::pdf << DownloadFormat::markdown << DownloadFormat::text << DownloadFormat::word;
    if (hasAudio)
        formats << DownloadFormat::audio;
    return formats;
}

// Only emptiness counts, so a text of nothing but spaces still makes the text formats available.
bool noteHasDownloadText(const Note &note)
{
    return !note.refinedText().isEmpty() || !note.originalText().isEmpty();
}

QString safeFileName(const QString &title, const QString &fallback)
{
    static const QRegularExpression refused(QStringLiteral("[/\\\\?%*:|\"<>]"));
    static const QRegularExpression controls(QStringLiteral("[\\x{0000}-\\x{001F}]"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // Collapsing comes after removal because removal can leave double spaces: "Plan: A / B" loses
    // the colon and slash, leaving two spaces between A and B, and ends as "Plan A B".
    QString name = QString(title).remove(refused).remove(controls).replace(spaces, QStringLiteral(" ")).trimmed();
    if (name.size() > kFileNameUnits)
        name = leftAtCodePoint(name, kFileNameUnits).trimmed();
    return name.isEmpty() ? fallback : name;
}

QString downloadTitle(const Note &note)
{
    return note.title().isEmpty() ? l10nText(QStringLiteral("Untitled Note"), QStringLiteral("ခေါင်းစဉ်မဲ့ မှတ်စု"), "downloads")
                                   : note.title();
}

QString downloadFileStem(const Note &note)
{
    return safeFileName(downloadTitle(note), l10nText(QStringLiteral("note"), QStringLiteral("မှတ်စု")));
}

QString markdownExport(const QString &title, const QString &body)
{
    return QStringLiteral("# ") + title + QStringLiteral("\n\n") + body;
}

QString plainTextExport(const QString &title, const QString &body)
{
    return title + QStringLiteral("\n\n") + body;
}

QString pdfSourceText(const QString &title, const QString &body)
{
    return markdownExport(title, body);
}

QString htmlEscape(const QString &text)
{
    // The ampersand must go first, or the ones brought in by the other two replacements would be
    // escaped again. With quotes left alone, the result suits element text but not attribute
    // values.
    return QString(text)
        .replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
}

QStringList wordBlocks(const QString &body)
{
    // Only directly adjacent line breaks end a piece; a line holding just spaces does not.
    static const QRegularExpression pieceBreak(QStringLiteral("\\n{2,}"));
    // One line only: the dot does not cross line breaks.
    static const QRegularExpression heading(QStringLiteral("^(#{1,6})\\s+(.*)$"));
    // White space after the mark is required here, so a piece opening with "-5 degrees" or
    // "**bold**" stays a paragraph.
    static const QRegularExpression bulletStart(QStringLiteral("^\\s*[-*]\\s+"));
    static const QRegularExpression bulletMark(QStringLiteral("^\\s*[-*]\\s*(\\[[ xX]\\]\\s*)?"));
    QStringList blocks;
    for (const QString &rawPiece : body.split(pieceBreak)) {
        const QString piece = rawPiece.trimmed();
        if (piece.isEmpty())
            continue;
        // The number of marks gives the level, so "## Plan" becomes a second-level heading. A
        // heading with text on the very next line does not match and falls through to a paragraph,
        // marks included.
        const QRegularExpressionMatch headingMatch = heading.match(piece);
        if (headingMatch.hasMatch()) {
            const QString level = QString::number(headingMatch.captured(1).size());
            blocks << QStringLiteral("<h") + level + QLatin1Char('>') + htmlEscape(headingMatch.captured(2))
                          + QStringLiteral("</h") + level + QLatin1Char('>');
        } else if (bulletStart.match(piece).hasMatch()) {
            QString list = QStringLiteral("<ul>");
            // Each non-empty line becomes an item, marked or not. "- [x] Eggs" loses its bullet
            // and check box and leaves "Eggs"; a line with nothing behind the mark is dropped.
            for (const QString &line : piece.split(QLatin1Char('\n'))) {
                const QString item = QString(line).remove(bulletMark).trimmed();
                if (!item.isEmpty())
                    list += QStringLiteral("<li>") + htmlEscape(item) + QStringLiteral("</li>");
            }
            blocks << list + QStringLiteral("</ul>");
        } else {
            // Escaping precedes the line-break tags, which would otherwise be escaped themselves
            // and show as text.
            blocks << QStringLiteral("<p>") + htmlEscape(piece).replace(QLatin1Char('\n'), QStringLiteral("<br/>"))
                          + QStringLiteral("</p>");
        }
    }
    return blocks;
}

// Pass title and body unescaped, since both are escaped on the way in. The header declares UTF-8,
// so the string must be saved in that encoding. Sizes are set for heading levels 1 to 3 only;
// levels 4 to 6 from the body take the reading program's defaults.
QString wordDocument(const QString &title, const QString &body)
{
    const QString escapedTitle = htmlEscape(title);
    return QStringLiteral("<!DOCTYPE html><html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                          "xmlns:w=\"urn:schemas-microsoft-com:office:word\" "
                          "xmlns=\"http://www.w3.org/TR/REC-html40\">")
        + QStringLiteral("<head><meta charset=\"utf-8\"><title>") + escapedTitle + QStringLiteral("</title>")
        + QStringLiteral("<style>body{font-family:\"Pyidaungsu\",\"Myanmar Text\",\"Noto Sans Myanmar\",Calibri,serif;"
                         "font-size:12pt;line-height:1.6}h1{font-size:18pt}h2{font-size:15pt}h3{font-size:13pt}</style>"
                         "</head><body><h1>")
        + escapedTitle + QStringLiteral("</h1>") + wordBlocks(body).join(QString()) + QStringLiteral("</body></html>");
}

} // namespace corvella
