#include "features/notes/player/qml/note_audio_removal_view.h"

#include "coro/next_emission.h"
#include "core/errors/error_helpers.h"
#include "core/widgets/snack_bar_messenger.h"
#include "features/notes/player/note_audio_removal.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QJSEngine>
#include <QPointer>
#include <QQuickItem>

namespace corvella {

namespace {

// Receives the settled value of a JavaScript promise, so that a coroutine can wait for it.
class PromiseSettler : public QObject
{
    Q_OBJECT
public:
    bool answer = false;
    Q_INVOKABLE void settle(const QJSValue &value)
    {
        answer = value.isBool() && value.toBool();
        emit settled();
    }
signals:
    void settled();
};

// Calls confirm and waits for its promise; anything but a promise of true is a no.
QCoro::Task<bool> askThrough(QPointer<QQuickItem> context, QJSValue confirm)
{
    QJSEngine *engine = context ? qjsEngine(context) : nullptr;
    if (!engine || !confirm.isCallable())
        co_return false;
    const QJSValue promise = confirm.call();
    if (promise.isBool())
        co_return promise.toBool();
    const QJSValue then = promise.property(QStringLiteral("then"));
    if (!then.isCallable())
        co_return false;
    auto settler = std::make_unique<PromiseSettler>();
    QJSEngine::setObjectOwnership(settler.get(), QJSEngine::CppOwnership);
    const QJSValue settle = engine->newQObject(settler.get()).property(QStringLiteral("settle"));
    auto settledOnce = nextEmission(settler.get(), &PromiseSettler::settled);
    then.callWithInstance(promise, {settle});
    co_await settledOnce;
    co_return settler->answer;
}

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

#include "note_audio_removal_view.moc"
