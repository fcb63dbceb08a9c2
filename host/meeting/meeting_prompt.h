#pragma once

#include "host/meeting/meeting_card.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>

namespace corvella {

class MacShell;
class MeetingMutes;

// The card that offers to record a call that just started: Record, Not now (an hour's quiet for the
// application) and "Don't ask" (quiet for good). It closes by itself after kTimeoutMs, leaving nothing behind.
class MeetingPrompt : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 30000;

    // The shell and the mutes are not owned.
    MeetingPrompt(QString app, MacShell &shell, MeetingMutes &mutes, std::unique_ptr<MeetingCard> card,
                  QObject *parent = nullptr);
    ~MeetingPrompt() override;

    QString app() const { return m_app; }
    bool shown() const { return m_shown; }

    void show();
    void close();

    // The buttons.
    void record();
    void dismiss();
    void mute();

private:
    void choose(const QString &choice);

    QString m_app;
    QPointer<MacShell> m_shell;
    MeetingMutes &m_mutes;
    std::unique_ptr<MeetingCard> m_card;
    QTimer m_timeout;
    bool m_shown = false;
};

} // namespace corvella
