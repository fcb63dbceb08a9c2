/*
 * Supplies the parts of quitting that lie outside the recorder: passing on waiting saves, counting
 * the current user's uploads and building the prompts shown to the user. With an idle recorder,
 * MacShellBridge::confirmQuit hands over the saves first, then counts, then asks about what is
 * left. The scope is held only through a guarded pointer, so once it is gone the first two steps
 * end at once with nothing to do.
 */
#include "features/mac/bridge/mac_quit_steps.h"

#include "core/l10n/app_localizations.h"
#include "core/session/session_providers.h"
#include "domain/audio/background_upload/audio_upload_service.h"
#include "domain/audio/background_upload/background_upload_providers.h"
#include "domain/audio/save/voice_memo_save_manager.h"
#include "domain/audio/save/voice_memo_save_providers.h"

namespace corvella {

namespace {

QVariantMap quitQuestion(const QString &title, const QString &message, const QString &confirm, const QString &cancel,
                         const QString &icon)
{
    return QVariantMap{
        {QStringLiteral("title"), title},
        {QStringLiteral("message"), message},
        {QStringLiteral("confirmLabel"), confirm},
        {QStringLiteral("cancelLabel"), cancel},
        {QStringLiteral("showCancel"), true},
        {QStringLiteral("iconText"), icon},
        // The app's teal, opaque.
        {QStringLiteral("confirmColor"), QStringLiteral("#1A7278")},
    };
}

} // namespace

MacQuitSteps::MacQuitSteps(ProviderScope &scope, QObject *parent)
    : QObject(parent)
    , m_scope(&scope)
{
}

QCoro::Task<> MacQuitSteps::handOverSaves()
{
    if (!m_scope)
        co_return;
    co_await m_scope->read(voiceMemoSaveManagerProvider).beforeQuit();
}

// Answers 0 without a scope or a signed-in user, which lets the quit go on without a question.
QCoro::Task<int> MacQuitSteps::uploadsLeft()
{
    if (!m_scope)
        co_return 0;
    const QString userId = m_scope->read(currentUserProvider).userId();
    if (userId.isEmpty())
        co_return 0;
    const QList<UploadJob> jobs = co_await m_scope->read(audioUploadServiceProvider).jobsFor(userId);
    co_return int(jobs.size());
}

// The options are ignored, so unless a subclass overrides this, both quit questions count as
// confirmed.
QCoro::Task<bool> MacQuitSteps::ask(QVariantMap)
{
    co_return true;
}

const Provider<MacQuitSteps> macQuitStepsProvider{"macQuitStepsProvider",
    [](ProviderScope &scope) { return std::make_unique<MacQuitSteps>(scope); }};

// The text is looked up on each call, so it follows the language current at that moment. The
// cancel button is the one that keeps recording, so a false from ask() stops the quit.
QVariantMap macQuitWhileRecordingQuestion()
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    return quitQuestion(
        l10n.text("A recording is still running", "မှတ်တမ်းတင်နေဆဲ ရှိပါတယ်"),
        l10n.text("Finish and save it on this ", "ထွက်ခင် ဒီ") + deviceWord(l10n)
            + l10n.text(" before quitting? It uploads next time you're online.",
                        " မှာ ပြီးဆုံးပြီး သိမ်းမလား။ နောက်တစ်ခါ အွန်လိုင်းဖြစ်ရင် တင်ပါမယ်။"),
        l10n.text("Finish and quit", "ပြီးဆုံးပြီး ထွက်မည်"),
        l10n.text("Keep Recording", "ဆက်မှတ်တမ်းတင်မည်", "quit question"), QStringLiteral("■"));
}

QVariantMap macQuitWhileUploadingQuestion(int count)
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    return quitQuestion(l10n.quitUploadsLeft(count),
        l10n.text("They're saved on this ", "ဒီ") + deviceWord(l10n)
            + l10n.text(" and keep uploading next time you open Corvella.",
                        " မှာ သိမ်းထားပြီး နောက်တစ်ခါ Corvella ဖွင့်ရင် ဆက်တင်ပါမယ်။"),
        l10n.text("Quit", "ထွက်မည်", "quit question"), l10n.text("Keep open", "ဖွင့်ထားမည်"), QStringLiteral("☁"));
}

} // namespace corvella
