/*
 * Connects the note page and the summary card to the sharing sheets, which are opened from QML.
 * installNoteSharing registers handlers in the scope's seams; when one runs, it takes the note and
 * calls launch. That builds a short-lived QML object in the asking view's own engine and calls the
 * opener the handler named, so the opener names and argument orders used here must match the
 * functions in kLauncher.
 */
#include "note_sharing_install.h"

#include "features/notes/detail/note_detail_screen_state.h"
#include "features/notes/detail/note_detail_seams.h"
#include "features/notes/minutes/note_minutes_text.h"
#include "features/notes/summary/summary_card_seams.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>

namespace corvella {

namespace {

// The sheets' openers, reached through a small object of these modules so that they are imported into the
// asking view's engine before their singletons are used.
const QByteArray kLauncher = QByteArrayLiteral(R"(
import QtQuick
import Corvella.Widgets
import Corvella.NoteShare
import Corvella.NoteDownloads
import Corvella.NoteMinutes
QtObject {
    // A button that asked (the wide toolbar's) anchors the sheet as a popover beside it; a page or a menu that
    // asked gets the sheet of the window's width.
    function anchorFor(context) {
        return context && context.width <= 240 && context.height <= 120 ? ModalSheets.anchorRectOf(context) : null
    }
    function share(context, noteId) { return NoteShare.show(context, noteId, anchorFor(context)) }
    function download(context, note) { return NoteDownloads.showDownloadSheet(context, note) }
    function minutes(context, note, source) { return NoteMinutes.show(context, note, source) }
}
)");

// Calls the kLauncher function named by opener, with context first and then the arguments: "share"
// with one id becomes share(context, id). A null context, or one without a QML engine, is logged
// and opens nothing.
void launch(QObject *context, const char *opener, const QVariantList &arguments)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine) {
        logLine(QStringLiteral("share"), QStringLiteral("no view to open the sheet over"));
        return;
    }
    QQmlComponent component(engine);
    // The source comes from memory; the URL serves as its base address and as the name in error
    // messages.
    component.setData(kLauncher, QUrl(QStringLiteral("qrc:/qt/qml/Corvella/NoteShare/launcher.qml")));
    std::unique_ptr<QObject> launcher(component.create(qmlContext(context)));
    if (!launcher) {
        logLine(QStringLiteral("share"), QStringLiteral("sheet opener: ") + component.errorString());
        return;
    }
    QJSValue self = engine->newQObject(launcher.get());
    // The unique_ptr deletes the launcher when launch returns. Without this line the JavaScript
    // engine could own the parentless object and delete it too.
    QJSEngine::setObjectOwnership(launcher.get(), QJSEngine::CppOwnership);
    QJSValueList values{engine->toScriptValue(context)};
    for (const QVariant &argument : arguments)
        values << engine->toScriptValue(argument);
    self.property(QString::fromLatin1(opener)).callWithInstance(self, values);
}

QVariant pageNote(NoteDetailScreenState *page)
{
    return page ? page->property("note") : QVariant();
}

} // namespace

void installNoteSharing(ProviderScope &scope)
{
    NotePageActions &actions = scope.read(notePageActionsProvider);
    actions.setHandler(QStringLiteral("share"), [](QPointer<QQuickItem> context, NoteDetailScreenState *page) {
        const QVariant note = pageNote(page);
        // A null page gives an invalid QVariant, which does not convert to Note, so no sheet
        // opens.
        if (note.canConvert<Note>())
            launch(context.data(), "share", {note.value<Note>().id()});
    });
    actions.setHandler(QStringLiteral("download"), [](QPointer<QQuickItem> context, NoteDetailScreenState *page) {
        const QVariant note = pageNote(page);
        if (note.canConvert<Note>())
            launch(context.data(), "download", {note});
    });
    SummaryCardSeams::MinutesPreview minutes;
    minutes.canShare = [](const Note &note) { return canShareMinutes(note); };
    minutes.show = [](QObject *context, const Note &note, const QString &source) {
        launch(context, "minutes", {QVariant::fromValue(note), source});
    };
    scope.read(summaryCardSeamsProvider).setMinutesPreview(std::move(minutes));
}

} // namespace corvella
