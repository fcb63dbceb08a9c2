#pragma once

#include <QString>

#include <optional>

namespace corvella {

// Reduces a Markdown text to plain text for previews (notes list, search results).
QString stripMarkdown(const QString &markdown);

// A file-name stem made from a title: characters that file systems refuse become spaces, at most 60
// characters, "note" when nothing is left.
QString pdfFileName(const QString &title);

// The first `units` UTF-16 code units of the text, one fewer when the cut would split a surrogate pair.
QString leftAtCodePoint(const QString &text, qsizetype units);

// "m:ss" or "h:mm:ss"; empty for none and for values of 0 or below.
QString formatDurationShort(std::optional<qint64> seconds);

// "N KB" below one mebibyte, then "N.N MB" or, from 10 MB, "N MB"; empty for none and for 0 or below.
QString formatBytesShort(std::optional<qint64> bytes);

// A new random version-4 UUID in lower case, from the system's cryptographically secure source.
QString uuidV4();

// The first user-perceived character of a name, upper-cased; a Burmese consonant or independent vowel comes
// without the marks that follow it. None for an empty or blank name.
std::optional<QString> avatarInitial(const std::optional<QString> &name);

} // namespace corvella
