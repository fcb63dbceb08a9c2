#include "features/notes/player/qml/note_audio_removal_view.h"

#include "core/errors/error_helpers.h"
#include "core/widgets/js_promise.h"
#include "core/widgets/snack_bar_messenger.h"
#include "core/widgets/app_toast.h"
#include "features/notes/player/note_audio_removal.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QJSEngine>
#include <QPointer>
#include <QQuickItem>

namespace corvella {

namespace {

// Asks through the view's own confirmation and answers with the app's toasts, while the view is there.
class ToastPrompt : public NoteAudioRemovalPrompt
{
public:
    ToastPrompt(QPointer<QQuickItem> context, QJSValue confirm)
        : m_context(context)
        , m_confirm(std::move(confirm))
    {
    }
    bool requireOnline() override { return m_context && AppToast::requireOnline(m_context); }
    QCoro::Task<bool> confirm() override { return askThrough(m_context, m_confirm); }
    void showError(QString message) override
    {
        if (m_context)
            AppToast::error(m_context, message);
    }
    void showSuccess(QString message) override
    {
        if (m_context)
            AppToast::success(m_context, message);
    }

private:
    QPointer<QQuickItem> m_context;
    QJSValue m_confirm;
};

QCoro::Task<> runRemoval(QPointer<QQuickItem> context, QString noteId, QJSValue confirm, QJSValue done)
{
    bool removed = false;
    QPointer<ProviderScope> scope = context ? ProviderScope::of(context) : nullptr;
    if (scope) {
        auto prompt = std::make_shared<ToastPrompt>(context, confirm);
        try {
            QCoro::Task<bool> removing = removeNoteAudio(prompt, noteAudioRemovalTargets(*scope), noteId);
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

