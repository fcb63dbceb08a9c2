#pragma once

#include "providers/provider.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <optional>
#include <stdexcept>

namespace corvella {

// A file could not be written where the user chose.
class ShareTargetError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Where things leave the app on a desktop without a system share sheet: files go through a save dialog
// that offers a name, texts and links go to the clipboard.
class ShareTarget : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~ShareTarget() override;

    // Asks where to save a file, offering the suggested name; none when the user dismissed the dialog.
    // context is the view asking (the dialog opens over its window).
    virtual QCoro::Task<std::optional<QString>> chooseSavePath(QPointer<QObject> context, QString suggestedName) = 0;
    virtual void copyToClipboard(const QString &text) = 0;

    // Asks where, then writes the bytes there. The path written, or none when the user dismissed the
    // dialog. Throws ShareTargetError when the file cannot be written.
    QCoro::Task<std::optional<QString>> saveBytes(QPointer<QObject> context, QString suggestedName, QByteArray bytes);
    // Asks where, then copies the file there, byte for byte.
    QCoro::Task<std::optional<QString>> saveCopyOf(QPointer<QObject> context, QString suggestedName, QString sourcePath);
};

// Writes the bytes through a temporary file in the target's folder, renamed over the target once complete:
// a failure leaves any earlier file there untouched, and no other user can plant a link at a name the app
// would write to. Throws ShareTargetError.
void writeFileAtomically(const QString &path, const QByteArray &bytes);
// The same for a copy of a file, read in pieces so that a long recording is never held whole in memory.
void copyFileAtomically(const QString &sourcePath, const QString &path);

extern const Provider<ShareTarget> shareTargetProvider;

} // namespace corvella
