/*
 * Asks for a save path with a Qt Quick file dialog and puts text on the system clipboard. The
 * dialog is created in the asking view's QML engine, given a start folder and file, and handed to
 * runFileDialog, which suspends the coroutine until it closes. The selection is read only after
 * acceptance.
 */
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

QCoro::Task<std::optional<QString>> DesktopShareTarget::chooseSavePath(QPointer<QObject> context, QString suggestedName)
{
    QQmlEngine *engine = context ? qmlEngine(context.data()) : nullptr;
    // An object that belongs to no QML engine ends here just as a null context does.
    if (!engine)
        throw ShareTargetError("no QML engine for the save dialog");
    QQmlComponent component(engine);
    component.setData("import QtQuick.Dialogs\nFileDialog { fileMode: FileDialog.SaveFile }", QUrl());
    std::unique_ptr<QObject> dialog(component.create());
    if (!dialog)
        throw ShareTargetError(component.errorString().toStdString());
    // writableLocation can name a folder that does not exist, so Downloads is looked for on disk
    // first; Documents is taken untested.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    dialog->setProperty("currentFolder", QUrl::fromLocalFile(folder));
    dialog->setProperty("selectedFile", QUrl::fromLocalFile(QDir(folder).filePath(suggestedName)));
    QPointer<QObject> watched(dialog.get());
    auto running = runFileDialog(dialog.get());
    const bool accepted = co_await std::move(running);
    if (!accepted)
        co_return std::nullopt;
    const QUrl selected = watched->property("selectedFile").toUrl();
    // A selection that is not a local file has no path to write to, so the caller gets none, as
    // for a dismissal.
    if (!selected.isLocalFile())
        co_return std::nullopt;
    co_return selected.toLocalFile();
}

void DesktopShareTarget::copyToClipboard(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

} // namespace corvella
