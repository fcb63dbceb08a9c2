/*
 * Holds what the passcode prompt shows and carries the person's answer to the coroutine that asked
 * for it. The asking side sets a view with show(), then awaits nextEntry(), which sleeps until
 * submit() or cancel() raises the answered signal. An entry is taken only between those two
 * points, which m_awaiting marks. While a wait after wrong entries runs, a one-second timer makes
 * the view read the remaining time and the texts anew.
 */
#include "core/app_lock/passcode_prompt_model.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"

#include <QCoroSignal>

namespace corvella {

// The deadline starts out expired, so no wait is held before the first show().
PasscodePromptModel::PasscodePromptModel(QObject *parent)
    : QObject(parent)
    , m_waitEnds(QDeadlineTimer(0))
{
    m_waitTicks.setInterval(1000);
    connect(&m_waitTicks, &QTimer::timeout, this, &PasscodePromptModel::tick);
    // The texts are looked up when they are read, so a language change needs no more than this
    // signal.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &PasscodePromptModel::textsChanged);
}

void PasscodePromptModel::show(PasscodePromptView view)
{
    m_view = std::move(view);
    m_open = true;
    // A QDeadlineTimer given a negative time would never expire and hold the prompt back for good,
    // hence the floor of 0.
    m_waitEnds = QDeadlineTimer(std::max<qint64>(0, m_view.wait.count()));
    if (m_view.note == PasscodePromptNote::waiting && !m_waitEnds.hasExpired())
        m_waitTicks.start();
    else
        m_waitTicks.stop();
    Q_EMIT viewChanged();
    Q_EMIT textsChanged();
}

QCoro::Task<std::optional<QString>> PasscodePromptModel::nextEntry()
{
    // Set before the suspension, as submit() and cancel() drop whatever comes while this is false;
    // the signal lets the view enable its button.
    m_awaiting = true;
    Q_EMIT viewChanged();
    const auto [given, entry] = co_await qCoro(this, &PasscodePromptModel::answered);
    if (!given)
        co_return std::nullopt;
    co_return entry;
}

void PasscodePromptModel::close()
{
    m_open = false;
    m_awaiting = false;
    m_waitTicks.stop();
    m_view = {};
    Q_EMIT viewChanged();
    Q_EMIT textsChanged();
}

QString PasscodePromptModel::title() const
{
    switch (m_view.step) {
    case PasscodePromptStep::enter:
        return l10nText(QStringLiteral("Enter your passcode"), QStringLiteral("Passcode ကို ရိုက်ထည့်ပါ"));
    case PasscodePromptStep::choose:
        return l10nText(QStringLiteral("Choose a passcode"), QStringLiteral("Passcode အသစ် သတ်မှတ်ပါ"));
    case PasscodePromptStep::confirm:
        return l10nText(QStringLiteral("Enter the new passcode again"), QStringLiteral("Passcode အသစ်ကို ထပ်ရိုက်ပါ"));
    }
    return {};
}

QString PasscodePromptModel::note() const
{
    switch (m_view.note) {
    case PasscodePromptNote::none:
        return m_view.step == PasscodePromptStep::choose
                   ? l10nText(QStringLiteral("At least 6 characters."), QStringLiteral("အနည်းဆုံး အက္ခရာ 6 လုံး ထည့်ပါ။"))
                   : QString();
    case PasscodePromptNote::wrong:
        return l10nText(QStringLiteral("Wrong passcode. Try again."), QStringLiteral("Passcode မှားနေပါတယ်။ ထပ်ကြိုးစားပါ။"));
    case PasscodePromptNote::tooShort:
        return l10nText(QStringLiteral("That's too short. Use at least 6 characters."),
                        QStringLiteral("တိုလွန်းပါတယ်။ အနည်းဆုံး အက္ခရာ 6 လုံး ထည့်ပါ။"));
    case PasscodePromptNote::mismatch:
        return l10nText(QStringLiteral("The passcodes didn't match. Choose one again."),
                        QStringLiteral("Passcode နှစ်ခု မတူပါ။ ပြန်သတ်မှတ်ပါ။"));
    case PasscodePromptNote::waiting:
        // The wait has run out but the asking side has not set a new view: show the plain text
        // rather than a count of 0.
        if (waitSeconds() == 0)
            return l10nText(QStringLiteral("Wrong passcode. Try again."), QStringLiteral("Passcode မှားနေပါတယ်။ ထပ်ကြိုးစားပါ။"));
        return l10nText(QStringLiteral("Too many wrong tries. Try again in "), QStringLiteral("မှားတာ များသွားပါပြီ။ "))
               + QString::number(waitSeconds())
               + l10nText(QStringLiteral(" s."), QStringLiteral(" စက္ကန့်နေရင် ထပ်ကြိုးစားပါ။"));
    }
    return {};
}

QString PasscodePromptModel::submitLabel() const
{
    switch (m_view.step) {
    case PasscodePromptStep::enter:
        return l10nText(QStringLiteral("Unlock"), QStringLiteral("သော့ဖွင့်မယ်"));
    case PasscodePromptStep::choose:
        return l10nText(QStringLiteral("Continue"), QStringLiteral("ရှေ့ဆက်မယ်"), "passcode prompt");
    case PasscodePromptStep::confirm:
        return l10nText(QStringLiteral("Save"), QStringLiteral("သိမ်းမယ်"));
    }
    return {};
}

int PasscodePromptModel::waitSeconds() const
{
    if (m_view.note != PasscodePromptNote::waiting || m_waitEnds.hasExpired())
        return 0;
    // Rounds up, so a running wait never shows 0: 1500 ms gives 2499 / 1000 = 2, and 1 ms still
    // gives 1.
    return int((m_waitEnds.remainingTime() + 999) / 1000);
}

bool PasscodePromptModel::canSubmit() const
{
    return m_open && m_awaiting && !m_view.checking && waitSeconds() == 0;
}

void PasscodePromptModel::submit(const QString &entry)
{
    if (!canSubmit())
        return;
    // Cleared before the answer goes out: the signal can resume the asking coroutine, which may
    // call nextEntry() again, and clearing afterwards would undo that new request. It also drops a
    // second press.
    m_awaiting = false;
    Q_EMIT viewChanged();
    Q_EMIT answered(true, entry);
}

void PasscodePromptModel::cancel()
{
    // Unlike submit(), this does not look at waitSeconds(), so the person can leave while a wait
    // runs.
    if (!m_open || !m_awaiting)
        return;
    m_awaiting = false;
    Q_EMIT viewChanged();
    Q_EMIT answered(false, QString());
}

void PasscodePromptModel::tick()
{
    if (waitSeconds() == 0)
        m_waitTicks.stop();
    // Sent on the last tick too, since that is when the note changes and canSubmit() can turn
    // true.
    Q_EMIT viewChanged();
    Q_EMIT textsChanged();
}

} // namespace corvella
