/*
 * Shows a QML file dialog built from inline source and answers with the local file the user chose.
 * Each pick makes a new dialog, sets its title and name filters for the kind asked for, waits for
 * it to close and then reads its selection. None means that no local file was chosen, while a
 * dialog that cannot be made is an exception.
 */
#include "domain/imports/intake/quick_file_picker.h"

#include "core/l10n/app_localizations.h"
#include "share_target/file_dialog.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>

#include <memory>
#include <stdexcept>

namespace corvella {

QuickFilePicker::QuickFilePicker(QQmlEngine *engine)
    : m_engine(engine)
{
}

QCoro::Task<std::optional<PickedFile>> QuickFilePicker::pick(PickKind kind)
{
    // The engine is held by a QPointer, so this also catches an engine destroyed since the picker
    // was made.
    if (!m_engine)
        throw std::runtime_error("no QML engine for the file dialog");
    QQmlComponent component(m_engine);
    component.setData("import QtQuick.Dialogs\nFileDialog { fileMode: FileDialog.OpenFile }", QUrl());
    // The coroutine owns the dialog, which keeps it alive through the wait below and deletes it on
    // every way out.
    std::unique_ptr<QObject> dialog(component.create());
    if (!dialog)
        throw std::runtime_error(component.errorString().toStdString());
    if (kind == PickKind::video) {
        dialog->setProperty("title", l10nText(QStringLiteral("Choose a video"), QStringLiteral("ဗီဒီယို ရွေးပါ")));
        // Patterns are listed in lower and upper case for dialogs that match case-sensitively;
        // there, "clip.MP4" is shown but "clip.Mp4" is not.
        dialog->setProperty("nameFilters", QStringList{l10nText(QStringLiteral("Videos"), QStringLiteral("ဗီဒီယိုများ"))
                                                       + QStringLiteral(" (*.mp4 *.m4v *.mov *.webm *.MP4 *.M4V *.MOV *.WEBM)")});
    } else if (kind == PickKind::document) {
        dialog->setProperty("title", l10nText(QStringLiteral("Choose a file"), QStringLiteral("ဖိုင် ရွေးပါ")));
        dialog->setProperty("nameFilters", QStringList{l10nText(QStringLiteral("Documents"), QStringLiteral("စာရွက်စာတမ်းများ"))
                                                       + QStringLiteral(" (*.pdf *.docx *.xlsx *.pptx *.txt *.md *.csv"
                                                                        " *.PDF *.DOCX *.XLSX *.PPTX *.TXT *.MD *.CSV)")});
    } else if (kind == PickKind::image) {
        dialog->setProperty("title", l10nText(QStringLiteral("Change profile photo"), QStringLiteral("ပရိုဖိုင်ပုံ ပြောင်းမယ်")));
        dialog->setProperty("nameFilters", QStringList{l10nText(QStringLiteral("Photos"), QStringLiteral("ဓာတ်ပုံများ"))
                                                       + QStringLiteral(" (*.jpg *.jpeg *.png *.webp *.gif *.bmp *.heic"
                                                                        " *.JPG *.JPEG *.PNG *.WEBP *.GIF *.BMP *.HEIC)")});
    } else {
        // The remaining kinds get a title but no name filter.
        dialog->setProperty("title", l10nText(QStringLiteral("Choose a file"), QStringLiteral("ဖိုင် ရွေးပါ")));
    }
    auto running = runFileDialog(dialog.get());
    const bool accepted = co_await std::move(running);
    if (!accepted)
        co_return std::nullopt;
    const QUrl selected = dialog->property("selectedFile").toUrl();
    // A selection that is not a file: URL has no local path to hand on, so it ends like a
    // cancelled dialog.
    if (!selected.isLocalFile())
        co_return std::nullopt;
    co_return PickedFile{selected.toLocalFile(), std::nullopt};
}

} // namespace corvella
