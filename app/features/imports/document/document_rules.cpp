/*
 * Holds the rules for importable documents: which extensions are accepted, which MIME type each
 * maps to, and how a size is written. One table feeds both the extension list and the MIME lookup,
 * so a new type needs a single new row.
 */
#include "features/imports/document/document_rules.h"

#include <QList>
#include <QPair>

namespace corvella {

namespace {

// Keys must be lower case, because the lookup lowers the file's extension but not the key. Row
// order is the order documentExtensions returns.
const QList<QPair<QString, QString>> &mimeTable()
{
    static const QList<QPair<QString, QString>> table = {
        {QStringLiteral("pdf"), QStringLiteral("application/pdf")},
        {QStringLiteral("docx"), QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document")},
        {QStringLiteral("xlsx"), QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")},
        {QStringLiteral("pptx"), QStringLiteral("application/vnd.openxmlformats-officedocument.presentationml.presentation")},
        {QStringLiteral("txt"), QStringLiteral("text/plain")},
        {QStringLiteral("md"), QStringLiteral("text/markdown")},
        {QStringLiteral("csv"), QStringLiteral("text/csv")},
    };
    return table;
}

} // namespace

QStringList documentExtensions()
{
    QStringList extensions;
    for (const auto &[extension, mime] : mimeTable())
        extensions << extension;
    return extensions;
}

std::optional<QString> documentExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // lastIndexOf gives -1 without a dot and 0 for a leading one, so both are refused together.
    // "a.tar.gz" gives "gz", and ".notes.md" gives "md". The letter case is kept for the caller to
    // lower.
    if (dot <= 0 || dot == name.size() - 1)
        return std::nullopt;
    return name.mid(dot + 1);
}

std::optional<QString> documentMimeType(const QString &name)
{
    const std::optional<QString> extension = documentExtension(name);
    if (!extension)
        return std::nullopt;
    const QString lower = extension->toLower();
    for (const auto &[known, mime] : mimeTable()) {
        if (known == lower)
            return mime;
    }
    return std::nullopt;
}

// Units step by 1024: 1536 bytes is 1.5 KiB and shows as "2 KB" without decimals, while 1572864
// bytes shows as "1.5 MB".
QString formatDocumentBytes(qint64 bytes)
{
    constexpr qint64 kKiB = 1024;
    constexpr qint64 kMiB = 1024 * 1024;
    if (bytes < kKiB)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes >= kMiB)
        return QString::number(double(bytes) / double(kMiB), 'f', 1) + QStringLiteral(" MB");
    return QString::number(double(bytes) / double(kKiB), 'f', 0) + QStringLiteral(" KB");
}

} // namespace corvella
