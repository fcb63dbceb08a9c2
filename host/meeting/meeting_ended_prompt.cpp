/*
 * Runs a one-second countdown on a card and reports its outcome through one of two callbacks. show
 * puts up the card and starts the ticker, each tick lowers the count and refreshes the text, and
 * the end of the count or a button closes the card before the callback runs. After close a late
 * tick does nothing.
 */
#include "host/meeting/meeting_ended_prompt.h"

#include "host/meeting/meeting_texts.h"
#include "host/shell/mac_shell.h"

namespace corvella {

MeetingEndedPrompt::MeetingEndedPrompt(QString app, MacShell &shell, std::unique_ptr<MeetingCard> card,
                                       std::function<void()> onStop, std::function<void()> onKeep, QObject *parent)
    : QObject(parent)
    , m_app(std::move(app))
    , m_shell(&shell)
    , m_card(std::move(card))
    , m_onStop(std::move(onStop))
    , m_onKeep(std::move(onKeep))
{
    m_ticker.setInterval(kTickMs);
    connect(&m_ticker, &QTimer::timeout, this, &MeetingEndedPrompt::tick);
}

MeetingEndedPrompt::~MeetingEndedPrompt()
{
    close();
}

QString MeetingEndedPrompt::body() const
{
    if (!m_shell)
        return QString();
    return meetingCardText(*m_shell, QStringLiteral("meetingEndedBody"),
                           QStringLiteral("Stopping the recording in {seconds} s"), m_app, m_left);
}

void MeetingEndedPrompt::show()
{
    // A second show while the card is up is ignored, so the ticker is not restarted.
    if (!m_shell || m_shown)
        return;
    const QVariantMap view = meetingCardView(*m_shell, m_app,
                                             {{"title", "meetingEnded", "Meeting ended in {app}"},
                                              {"body", "meetingEndedBody", "Stopping the recording in {seconds} s"},
                                              {"stopText", "stopNow", "Stop now"},
                                              {"keepText", "keepRecording", "Keep recording"}},
                                             m_left);
    m_shown = true;
    // The card may hold this callback longer than the prompt lives, hence the weak pointer.
    m_card->show(view, [self = QPointer<MeetingEndedPrompt>(this)](const QString &choice) {
        if (self)
            self->choose(choice);
    });
    m_ticker.start();
}

void MeetingEndedPrompt::close()
{
    m_ticker.stop();
    // The flag is cleared as it is read, so the destructor's close after an earlier one does not
    // reach the card again.
    if (!std::exchange(m_shown, false))
        return;
    m_card->close();
}

void MeetingEndedPrompt::tick()
{
    if (!m_shown)
        return;
    --m_left;
    m_card->update(QStringLiteral("body"), body());
    // The count starts at 15, so the fifteenth tick brings it to 0, about 15 s after show, and
    // stops the recording.
    if (m_left < 1) {
        close();
        if (m_onStop)
            m_onStop();
    }
}

void MeetingEndedPrompt::stopNow()
{
    // Closing first stops the ticker, so the count cannot ask for a second stop.
    close();
    if (m_onStop)
        m_onStop();
}

void MeetingEndedPrompt::keep()
{
    close();
    if (m_onKeep)
        m_onKeep();
}

void MeetingEndedPrompt::choose(const QString &choice)
{
    // Names other than these two are ignored and the count goes on.
    if (choice == QLatin1String("stop"))
        stopNow();
    else if (choice == QLatin1String("keep"))
        keep();
}

} // namespace corvella
