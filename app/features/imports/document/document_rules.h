#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace corvella {

// The document types the import accepts, as lower-case extensions in the order the picker offers them.
QStringList documentExtensions();

// The text after the last "." of a file name; none when there is no ".", when the only one starts the name
// (".md" is a hidden file, not a Markdown file) or when the name ends with it.
std::optional<QString> documentExtension(const QString &name);

// The MIME type the backend is told for a file name, compared in lower case (REPORT.PDF is a PDF); none for a
// type the import does not take, the older Office formats included.
std::optional<QString> documentMimeType(const QString &name);

// A file size as the file card shows it, the same in both languages: "1023 B", "1 KB", "1.0 MB".
QString formatDocumentBytes(qint64 bytes);

// Files above this are refused before they are read: the whole file is held in memory and sent as Base64.
inline constexpr qint64 kMaxDocumentBytes = 100LL * 1024 * 1024;

} // namespace corvella
