/*
 * Shows one card and turns the choice string it hands back into an action. show() fills the card
 * and starts the timeout; the buttons, the timeout and the destructor all end in close(). "Not
 * now" and "Don't ask" leave their mark in the mutes and "Record" goes to the shell, while a
 * timeout only closes the card.
 */
#include "host/meeting/meeting_prompt.h"

#include "host/meeting/meeting_mutes.h"
#include "host/meeting/meeting_texts.h"
#include "host/shell/mac_shell.h"

namespace corvella {

MeetingPrompt::MeetingPrompt(QString app, MacShell &shell, MeetingMutes &mutes, std::unique_ptr<MeetingCard> card,
                             QObject *parent)
    : QObject(parent)
    , m_app(std::move(app))
    , m_shell(&shell)
    , m_mutes(mutes)
    , m_card(std::move(card))
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(kTimeoutMs);
    connect(&m_timeout, &QTimer::timeout, this, &MeetingPrompt::close);
}

MeetingPrompt::~MeetingPrompt()
{
    close();
}

void MeetingPrompt::show()
{
    if (!m_shell || m_shown)
        return;
    const QVariantMap view = meetingCardView(
        *m_shell, m_app,
        {{"title", "meetingStarted", "Meeting started in {app}"},
         {"body", "meetingBody", "Record it with Corvella? Nobody else sees a bot join."},
         {"recordText", "record", "Record"},
         {"notNowText", "notNow", "Not now"},
         {"dontAskText", "meetingDontAsk", "Don't ask for {app}"}});
    m_shown = true;
    // The card keeps this callback, so it holds a guarded pointer: a choice that comes after the
    // prompt is gone does nothing.
    m_card->show(view, [self = QPointer<MeetingPrompt>(this)](const QString &choice) {
        if (self)
            self->choose(choice);
    });
    m_timeout.start();
}

void MeetingPrompt::close()
{
    m_timeout.stop();
    // The flag is cleared before the card is closed, so a further close(), such as the
    // destructor's after a button, stops here.
    if (!std::exchange(m_shown, false))
        return;
    m_card->close();
}

void MeetingPrompt::record()
{
    // The card goes even when the shell is already gone; only the steps after it need the shell.
    close();
    if (!m_shell)
        return;
    m_shell->parts().tray->closePopover();
    m_shell->send(QStringLiteral("record"));
}

void MeetingPrompt::dismiss()
{
    m_mutes.snooze(m_app);
    close();
}

void MeetingPrompt::mute()
{
    m_mutes.mute(m_app);
    close();
}

void MeetingPrompt::choose(const QString &choice)
{
    if (choice == QLatin1String("record"))
        record();
    else if (choice == QLatin1String("notNow"))
        dismiss();
    else if (choice == QLatin1String("dontAsk"))
        mute();
}

} // namespace corvella
