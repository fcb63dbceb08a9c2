#include "features/notes/player/qml/note_audio_removal_view.h"

#include "core/errors/error_helpers.h"
#include "core/widgets/js_promise.h"
#include "core/widgets/snack_bar_messenger.h"
#include "features/notes/player/note_audio_removal.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QJSEngine>
#include <QPointer>
#include <QQuickItem>

namespace corvella {

namespace {

QCoro::Task<> runRemoval(QPointer<QQuickItem> context, QString noteId, QJSValue confirm, QJSValue done)
{
    bool removed = false;
    QPointer<ProviderScope> scope = context ? ProviderScope::of(context) : nullptr;
    if (scope) {
        NoteAudioRemovalPrompt prompt;
        prompt.requireOnline = [context] { return context && AppToast::requireOnline(context); };
        prompt.confirm = [context, confirm] { return askThrough(context, confirm); };
        prompt.showError = [context](QString message) {
            if (context)
                AppToast::error(context, message);
        };
        prompt.showSuccess = [context](QString message) {
            if (context)
                AppToast::success(context, message);
        };
        try {
            QCoro::Task<bool> removing = removeNoteAudio(prompt, noteAudioRemovalServices(*scope), noteId);
            removed = co_await std::move(removing);
        } catch (...) {
            logLine(QStringLiteral("NotePlayer"),
                    QStringLiteral("remove audio failed for ") + noteId + QStringLiteral(": ")
                        + safeErrorText(std::current_exception()));
        }
    }
    if (context && done.isCallable())
        done.call({QJSValue(removed)});
}

} // namespace

NoteAudioRemovalView::NoteAudioRemovalView(QObject *parent)
    : QObject(parent)
{
}

QVariantMap NoteAudioRemovalView::dialogOptions() const
{
    return {
        {QStringLiteral("title"), noteaudioremoval::dialogTitle()},
        {QStringLiteral("message"), noteaudioremoval::dialogMessage()},
        {QStringLiteral("confirmLabel"), noteaudioremoval::confirmLabel()},
        // The kit's delete glyph: a wastebasket.
        {QStringLiteral("iconText"), QStringLiteral("\U0001F5D1")},
        {QStringLiteral("isDestructive"), true},
    };
}

void NoteAudioRemovalView::remove(QQuickItem *context, const QString &noteId, const QJSValue &confirm,
                                  const QJSValue &done)
{
    runRemoval(context, noteId, confirm, done);
}

} // namespace corvella

