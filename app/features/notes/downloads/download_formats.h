#pragma once

// The files a note is downloaded as: which formats fit a note, their names and their contents.

#include "domain/notes/models/note.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace corvella {

enum class DownloadFormat { pdf, markdown, text, word, audio };

// The name analytics and the sheet use: "pdf", "markdown", "text", "word" or "audio"; and back (none for any
// other name).
QString downloadFormatName(DownloadFormat format);
std::optional<DownloadFormat> downloadFormatNamed(const QString &name);
// ".pdf", ".md", ".txt", ".doc" or ".m4a".
QString downloadExtension(DownloadFormat format);

// The formats offered for a note with or without text and audio, in the sheet's order.
QList<DownloadFormat> offeredDownloadFormats(bool hasText, bool hasAudio);
// Whether the note has text to download: its refined or original text is not empty.
bool noteHasDownloadText(const Note &note);

// A file-name stem from a title: characters file systems refuse and control characters removed, white space
// collapsed, at most 80 UTF-16 code units (never half of a pair), the fallback when nothing is left.
QString safeFileName(const QString &title, const QString &fallback);

// The title every export carries: the note's, else "Untitled Note" in the app's language.
QString downloadTitle(const Note &note);
// The stem of every export's file name but the PDF's: the safe title, else "note" in the app's language.
QString downloadFileStem(const Note &note);

QString markdownExport(const QString &title, const QString &body);
QString plainTextExport(const QString &title, const QString &body);
// What the PDF is made from: the Markdown export.
QString pdfSourceText(const QString &title, const QString &body);

// "&", "<" and ">" escaped for HTML; quotes stay as they are.
QString htmlEscape(const QString &text);
// The export body as HTML blocks: "#" lines as headings, bullet pieces as lists, other pieces as paragraphs.
QStringList wordBlocks(const QString &body);
// A one-line HTML document word processors open, headed by the title.
QString wordDocument(const QString &title, const QString &body);

} // namespace corvella
