/*
 * Runs the actions around a conversation as coroutines: each asks through the ports, then writes
 * the answer to the screen controller and to the stored preferences or the note. The public
 * methods check whether the action may run and drop the returned task, which goes on by itself.
 * Since a sheet or a server reply can outlast this object, every coroutine takes a QPointer to it
 * first and checks that after each wait before touching a member.
 */
#include "features/translate/screen/translate_conversation_actions.h"

#include "core/api/api_records.h"
#include "core/l10n/app_localizations.h"
#include "features/translate/screen/translate_action_ports.h"
#include "features/translate/screen/translate_screen_controller.h"
#include "features/translate/screen/translate_turn_texts.h"
#include "features/translate/screen/translate_voice_playback.h"
#include "logging/log.h"

#include <QPointer>

namespace corvella {

namespace {

const QString kActionsTag = QStringLiteral("Translate");
const QString kAuto = QStringLiteral("auto");

} // namespace

TranslateConversationActions::TranslateConversationActions(TranslateScreenController &screen,
                                                           TranslateVoicePlayback &voice, TranslateActionPorts &ports,
                                                           QObject *parent)
    : QObject(parent)
    , m_screen(screen)
    , m_voice(voice)
    , m_ports(ports)
{
}

QString TranslateConversationActions::meLabel()
{
    return l10nText("Me", "ကျွန်ုပ်");
}

QString TranslateConversationActions::themLabel()
{
    return l10nText("Them", "သူတို့");
}

void TranslateConversationActions::pickMine()
{
    runPickMine();
}

QCoro::Task<> TranslateConversationActions::runPickMine()
{
    QPointer<TranslateConversationActions> self(this);
    TranslateLangQuestion question;
    question.current = m_screen.myLang();
    const std::optional<QString> chosen = co_await m_ports.askLanguage(question);
    // Auto is refused here because one's own language must be a definite code, and picking the
    // same one again must not count as a change.
    if (!self || !chosen || *chosen == kAuto || *chosen == m_screen.myLang())
        co_return;
    m_screen.chooseMyLang(*chosen);
    m_ports.storeMyLang(*chosen);
    // The pin is read again after the change, so what gets stored is what the screen holds now.
    m_ports.storeTheirPick(m_screen.theirPick());
}

void TranslateConversationActions::pickTheirs()
{
    runPickTheirs();
}

QCoro::Task<> TranslateConversationActions::runPickTheirs()
{
    QPointer<TranslateConversationActions> self(this);
    TranslateLangQuestion question;
    // No pin is shown in the sheet as Auto, the same value that clears the pin below.
    question.current = m_screen.theirPick().value_or(kAuto);
    question.exclude = m_screen.myLang();
    question.allowAuto = true;
    question.recent = m_screen.recent();
    question.footer = l10nText("A language you pick is saved on this phone until you pick Auto again.",
                               "ရွေးထားတဲ့ ဘာသာကို အလိုအလျောက် ပြန်ရွေးတဲ့အထိ ဒီစက်မှာ သိမ်းထားပါမယ်။");
    const std::optional<QString> chosen = co_await m_ports.askLanguage(question);
    if (!self || !chosen)
        co_return;
    if (*chosen == kAuto) {
        setAuto();
        co_return;
    }
    m_screen.pinTheirs(*chosen);
    m_ports.storeTheirPick(*chosen);
}

void TranslateConversationActions::setAuto()
{
    // The last heard language stays: Auto goes on expecting it.
    m_screen.setAuto();
    m_ports.storeTheirPick(std::nullopt);
}

void TranslateConversationActions::fix(const TranslateTurn &turn)
{
    // The screen must be at rest: a fix may not overlap a turn being recorded, started or sent.
    if (m_screen.isBusy() || m_screen.isHolding() || m_screen.isStarting())
        return;
    runFix(turn);
}

// Takes the turn by value, because the caller's reference may be gone once the coroutine has
// waited.
QCoro::Task<> TranslateConversationActions::runFix(TranslateTurn turn)
{
    QPointer<TranslateConversationActions> self(this);
    // The guess is the pinned language, else the last heard one, else the turn's source if that is
    // not my own. With my language en and neither of the first two set, a turn from th guesses th
    // and a turn from en leaves no guess.
    std::optional<QString> guess = m_screen.theirPick() ? m_screen.theirPick() : m_screen.lastHeard();
    if (!guess && turn.fromLang != m_screen.myLang())
        guess = turn.fromLang;
    const std::optional<TranslateFixChoice> choice =
        co_await m_ports.askFix(turn.fromLang, m_screen.myLang(), guess, turn.toLang);
    // A turn or another fix may have started while the sheet was open.
    if (!self || !choice || m_screen.isBusy() || m_screen.isHolding() || m_screen.isStarting())
        co_return;
    m_screen.setFixing(true);
    try {
        const QJsonObject reply = co_await m_ports.translateFix(choice->heardLang, choice->toLang, turn.id);
        if (!self)
            co_return;
        TranslateTurn corrected = TranslateTurn::fromJson(reply.value(QStringLiteral("turn")).toObject());
        // The correction keeps the id of the turn it replaces, whatever id the reply carries.
        corrected.id = turn.id;
        // The id stays the same, so any voice held under it would belong to the old translation.
        m_voice.forget(turn.id);
        m_screen.replaceFixedTurn(corrected);
        m_ports.trackAction(QStringLiteral("translate_fix"), {});
    } catch (const TranslateException &error) {
        if (!self)
            co_return;
        // Only the switched-off service gets its own text; the other codes share the general one.
        m_ports.showActionError(error.code() == QLatin1String("translate_off")
                                    ? translateTurnErrorText(error.code())
                                    : l10nText("Couldn’t fix that. Try again.", "ပြင်လို့ မရခဲ့ပါ။ ထပ်စမ်းကြည့်ပါ။"));
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        logLine(kActionsTag, QStringLiteral("fix failed: ") + QString::fromUtf8(error.what()));
        m_ports.showActionError(l10nText("Couldn’t fix that. Try again.", "ပြင်လို့ မရခဲ့ပါ။ ထပ်စမ်းကြည့်ပါ။"));
    }
    // Reached after success and after both caught failures, so the fixing flag does not stay set.
    if (self)
        m_screen.setFixing(false);
}

void TranslateConversationActions::save()
{
    // This check also makes it valid for runSave to dereference the session id.
    if (!m_screen.sessionId() || m_screen.isSaving())
        return;
    runSave();
}

QCoro::Task<> TranslateConversationActions::runSave()
{
    QPointer<TranslateConversationActions> self(this);
    const QString sessionId = *m_screen.sessionId();
    // Counted before the wait, so the tracked number is that of the moment of saving.
    const int turns = int(m_screen.turns().size());
    m_screen.setSaving(true);
    try {
        const QString noteId = co_await m_ports.translateSaveNote(meLabel(), sessionId, themLabel());
        if (!self)
            co_return;
        m_ports.trackAction(QStringLiteral("translate_saved"), {{QStringLiteral("turns"), turns}});
        m_ports.openNote(noteId);
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        logLine(kActionsTag, QStringLiteral("save as note failed: ") + QString::fromUtf8(error.what()));
        m_ports.showActionError(l10nText("Couldn’t save the note — try again.", "မှတ်စု သိမ်းလို့ မရခဲ့ပါ — ထပ်စမ်းကြည့်ပါ။"));
    }
    if (self)
        m_screen.setSaving(false);
}

} // namespace corvella
