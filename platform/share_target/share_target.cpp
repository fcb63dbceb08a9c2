/*
 * Saves bytes or a copy of a file where the user chooses. Both coroutines await the virtual
 * chooseSavePath, then write through a QSaveFile, so the target is replaced only when commit
 * succeeds. A dismissed dialog writes nothing and gives none; a failed read or write throws
 * ShareTargetError through the awaited task.
 */
#include "share_target/share_target.h"
#include "share_target/desktop_share_target.h"

#include "share_target/file_dialog.h"
#include "providers/provider_scope.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <memory>

namespace corvella {

namespace {

// Read and written in pieces of this size, so a long recording is never held whole.
constexpr qint64 kCopyPiece = 256 * 1024;

// The file's name is left out: it is made from the note's title, which errors may carry to logs.
[[noreturn]] void fail(const QString &what, const QString &, const QString &reason)
{
    throw ShareTargetError((what + QStringLiteral(": ") + reason).toStdString());
}

} // namespace

ShareTarget::~ShareTarget() = default;

// The parameters are taken by value because the coroutine still needs the bytes after the dialog
// has suspended it, when a caller's temporaries may be gone.
QCoro::Task<std::optional<QString>> ShareTarget::saveBytes(QPointer<QObject> context, QString suggestedName,
                                                           QByteArray bytes)
{
    QCoro::Task<std::optional<QString>> choosing = chooseSavePath(context, suggestedName);
    const std::optional<QString> path = co_await std::move(choosing);
    if (path)
        writeFileAtomically(*path, bytes);
    co_return path;
}

QCoro::Task<std::optional<QString>> ShareTarget::saveCopyOf(QPointer<QObject> context, QString suggestedName,
                                                            QString sourcePath)
{
    QCoro::Task<std::optional<QString>> choosing = chooseSavePath(context, suggestedName);
    const std::optional<QString> path = co_await std::move(choosing);
    // The source is first opened after the dialog closes, so a file that has become unreadable by
    // then throws.
    if (path)
        copyFileAtomically(sourcePath, *path);
    co_return path;
}

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("cannot write"), path, file.errorString());
    // A count that differs from the size is a failure, be it a short write or -1. The exception
    // leaves before commit, and QSaveFile's destructor then discards the temporary file.
    if (file.write(bytes) != bytes.size())
        fail(QStringLiteral("cannot write"), path, file.errorString());
    if (!file.commit())
        fail(QStringLiteral("cannot finish"), path, file.errorString());
}

void copyFileAtomically(const QString &sourcePath, const QString &path)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read"), sourcePath, source.errorString());
    // Opened after the source, so that an unreadable source fails before a temporary file is made.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("cannot write"), path, file.errorString());
    // A source of 600 KiB passes through in pieces of 256, 256 and 88 KiB.
    while (!source.atEnd()) {
        const QByteArray piece = source.read(kCopyPiece);
        // read gives an empty array both at the end and on failure; only the error state tells
        // them apart.
        if (piece.isEmpty() && source.error() != QFileDevice::NoError)
            fail(QStringLiteral("cannot read"), sourcePath, source.errorString());
        if (file.write(piece) != piece.size())
            fail(QStringLiteral("cannot write"), path, file.errorString());
    }
    if (!file.commit())
        fail(QStringLiteral("cannot finish"), path, file.errorString());
}

const Provider<ShareTarget> shareTargetProvider{
    "shareTargetProvider", [](ProviderScope &) { return std::make_unique<DesktopShareTarget>(); }};

} // namespace corvella
