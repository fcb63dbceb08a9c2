#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace corvella {

// What the actions under an answer make of its Markdown: the shared text, the PDF's title, the proposed title
// and preview of a saved note, and which id of a saved note may be opened.

// "— Corvella · " and the host of the web address, without a leading "www.".
QString chatShareSignature(const QString &webBaseUrl);
// The plain text, a blank line, then the signature.
QString chatShareText(const QString &markdown, const QString &webBaseUrl);
// The first line of the plain text that is not blank, trimmed; "Corvella" when there is none.
QString chatPdfTitle(const QString &markdown);
// The Markdown itself, a blank line and the signature: what the PDF lays out.
QString chatPdfText(const QString &markdown, const QString &webBaseUrl);

// The first plain line with more than 3 user-perceived characters once its leading bullets, quote marks,
// hyphens and white space are gone; the fallback when no line has that many.
QString chatSaveNoteTitleFrom(const QString &markdown, const QString &fallback);
// The plain text, cut after 200 user-perceived characters (trimmed at the right, then "…").
QString chatSaveNotePreview(const QString &markdown);
// The default title of a saved answer in the app language of the call: "Chat Note" or "Chat မှတ်စု".
QString chatSaveNoteDefaultTitle();

// The id of the note a refine made: `note.id`, else `id`, else `noteId`, the first that is not null. Only a
// non-empty string counts, and only in UUID form, since it becomes a route.
std::optional<QString> chatSavedNoteId(const QJsonObject &reply);

// The rating a tap gives: the chosen value, or none when it is the one already shown.
std::optional<int> chatNextFeedback(std::optional<int> current, int chosen);

} // namespace corvella
