/*
 * Carries an append from the note page's action to the refreshed note. installAppendRecording
 * registers the handler, which checks the page and the recorder, fills AppendServices with the
 * real sheet, delay, processing screen and refresh, and starts the flow without waiting for it.
 * startAppendRecording then runs these steps in order and stops at the first that yields nothing.
 * Scope, page and view are held by guarded pointers and checked again after awaits, because the
 * user may leave at any step.
 */
#include "features/notes/append/append_to_note_flow.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/widgets/js_promise.h"
#include "core/widgets/snack_bar_messenger.h"
#include "core/widgets/app_toast.h"
#include "features/notes/detail/note_detail_screen_state.h"
#include "features/notes/detail/note_detail_seams.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/notes/versions/note_versions.h"
#include "domain/capture/processing_requests.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QCoroTimer>
#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace corvella {

namespace {

const QString kAppendToNoteFlowTag = QStringLiteral("Append");

// The sheet's entry point, reached through a small object of this module so that the module is imported into
// the page's engine before its singleton is used.
const QByteArray kLauncher = QByteArrayLiteral(R"(
import QtQuick
import Corvella.NoteAppend
QtObject {
    function show(context, sheetState) { return AppendSheets.show(context, sheetState) }
}
)");

// Opens the sheet through the launcher object and returns when the promise from its show() has
// settled. The component and the launcher are locals, so they stay alive for the whole wait.
QCoro::Task<> showSheetOver(QPointer<QQuickItem> context, AppendRecordingSheetState *sheet)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        co_return;
    QQmlComponent component(engine);
    // The source is the text above; the URL gives it a base for relative lookups and a name in
    // error messages.
    component.setData(kLauncher, QUrl(QStringLiteral("qrc:/qt/qml/Corvella/NoteAppend/launcher.qml")));
    std::unique_ptr<QObject> launcher(component.create(qmlContext(context)));
    if (!launcher) {
        // Returning here leaves the sheet's state without a result, so the caller ends as if the
        // user had cancelled.
        logLine(kAppendToNoteFlowTag, QStringLiteral("the sheet cannot open: ") + component.errorString());
        co_return;
    }
    // The state is a local of startAppendRecording and the launcher belongs to a unique_ptr.
    // Without C++ ownership the JavaScript collector could delete either of them a second time.
    QJSEngine::setObjectOwnership(sheet, QJSEngine::CppOwnership);
    QJSValue self = engine->newQObject(launcher.get());
    QJSEngine::setObjectOwnership(launcher.get(), QJSEngine::CppOwnership);
    const QJSValue promise = self.property(QStringLiteral("show"))
                                 .callWithInstance(self, {engine->toScriptValue(context.data()), engine->newQObject(sheet)});
    auto waiting = awaitJsPromise(context, promise);
    co_await std::move(waiting);
}

// The same words as in AppendRecordingSheetState::start(), which makes this check again; change
// both together.
QString busyRecorderText()
{
    return l10nText(QStringLiteral("Another recording is running. Finish it first."),
                    QStringLiteral("တခြား အသံသွင်းမှု လုပ်နေဆဲပါ။ အရင် ပြီးအောင် လုပ်ပါ။"));
}

} // namespace

// Takes its outside steps as functions. showError may be left empty, but showSheet, wait,
// openProcessing and refreshOne are called unchecked and must be set. The recorder must live until
// the task ends.
QCoro::Task<> startAppendRecording(AppendServices services, AppendRecorder *recorder, QPointer<QObject> page, Note note)
{
    QPointer<AppendRecorder> heldRecorder(recorder);
    // Lives in the coroutine's frame, so it outlasts the sheet shown over it and is destroyed when
    // the flow ends.
    AppendRecordingSheetState sheet(recorder);
    QObject::connect(&sheet, &AppendRecordingSheetState::failed, &sheet, [services](const QString &message) {
        if (services.showError)
            services.showError(message);
    });
    auto showing = services.showSheet(&sheet);
    co_await std::move(showing);
    const std::optional<AppendRecording> recording = sheet.result();
    // Without a result the sheet was cancelled, kept nothing or never opened. Without the page
    // there is nowhere to go on from.
    if (!recording || !page)
        co_return;
    auto waiting = services.wait(kProcessingDelay);
    co_await std::move(waiting);
    if (!page)
        co_return;
    auto processing = services.openProcessing(recording->audio, recording->durationSeconds, note);
    const bool appended = co_await std::move(processing);
    // False from the processing step means nothing was appended, so there is nothing to fetch
    // again.
    if (!appended || !page)
        co_return;
    try {
        auto refreshing = services.refreshOne(note.id());
        co_await std::move(refreshing);
    } catch (...) {
        // The append already refreshed the notes list; this only brings the page's copy up to date sooner.
        logLine(kAppendToNoteFlowTag, QStringLiteral("refetching the note failed: ") + safeErrorText(std::current_exception()));
    }
}

void installAppendRecording(ProviderScope &scope)
{
    // The handler may be called after the scope is gone, so it holds a guarded pointer, not the
    // reference.
    QPointer<ProviderScope> at(&scope);
    scope.read(notePageActionsProvider)
        .setHandler(QStringLiteral("append"), [at](QPointer<QQuickItem> context, NoteDetailScreenState *page) {
            if (!at || !page || !page->shownNote())
                return;
            // Shared so that the running flow can own the recorder after this handler has
            // returned. It is null when the scope has no recording session.
            std::shared_ptr<AppendRecorder> recorder = sessionAppendRecorder(*at);
            if (!recorder) {
                logLine(kAppendToNoteFlowTag, QStringLiteral("no recording session; nothing to append with"));
                return;
            }
            // The recorder is shared: an append starts only beside no other recording.
            if (recorder->state().status != RecordingStatus::idle) {
                // Refused before the sheet opens; start() checks again, because another recording
                // can begin while the sheet is still waiting.
                AppToast::error(context, busyRecorderText());
                return;
            }
            AppendServices services;
            services.showSheet = [context](AppendRecordingSheetState *sheet) { return showSheetOver(context, sheet); };
            services.wait = [](std::chrono::milliseconds pause) -> QCoro::Task<> { co_await QCoro::sleepFor(pause); };
            // The flow holds services by value, so this closure and its captures last through the
            // await.
            services.openProcessing = [at](QByteArray audio, double seconds, Note note) -> QCoro::Task<bool> {
                if (!at)
                    co_return false;
                co_return co_await ProcessingScreen::open(*at, std::move(audio), seconds, std::move(note));
            };
            services.refreshOne = [at](QString noteId) -> QCoro::Task<> {
                if (!at)
                    co_return;
                // Throws on to startAppendRecording when the fetch fails, and the version history
                // is then not reloaded either.
                co_await at->read(notesProvider).edits().refreshOne(noteId);
                // The append kept the text it replaced: the history lists it.
                if (at)
                    noteVersionsReloader(*at)(noteId);
            };
            // The window's bar: the sheet that failed may already be gone.
            QPointer<QQuickItem> messages = context && context->window() ? context->window()->contentItem() : nullptr;
            services.showError = [messages](QString message) {
                if (messages)
                    AppToast::error(messages, message);
            };
            // Everything the flow needs is passed as a parameter and so kept in the coroutine's
            // frame; captures would die with this temporary lambda. The note is copied now, so the
            // append goes to the one shown at the tap even if the page changes later.
            [[maybe_unused]] auto running = [](AppendServices services, std::shared_ptr<AppendRecorder> recorder,
                                               QPointer<QObject> page, Note note) -> QCoro::Task<> {
                try {
                    co_await startAppendRecording(std::move(services), recorder.get(), page, std::move(note));
                } catch (...) {
                    logLine(kAppendToNoteFlowTag, QStringLiteral("appending failed: ") + safeErrorText(std::current_exception()));
                }
            }(std::move(services), recorder, QPointer<QObject>(page), *page->shownNote());
        });
}

} // namespace corvella
