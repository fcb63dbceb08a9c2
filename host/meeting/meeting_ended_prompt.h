#pragma once

#include "host/meeting/meeting_card.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace corvella {

class MacShell;

// The card that counts down to the stop of a recording whose call ended: Stop now, or Keep recording. When
// the count reaches 0 it closes and stops.
class MeetingEndedPrompt : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSeconds = 15;
    static constexpr int kTickMs = 1000;

    // The shell is not owned.
    MeetingEndedPrompt(QString app, MacShell &shell, std::unique_ptr<MeetingCard> card, std::function<void()> onStop,
                       std::function<void()> onKeep, QObject *parent = nullptr);
    ~MeetingEndedPrompt() override;

    QString app() const { return m_app; }
    // Seconds before the stop.
    int left() const { return m_left; }
    bool shown() const { return m_shown; }

    void show();
    void close();
    // One second of the count.
    void tick();

    // The buttons.
    void stopNow();
    void keep();

private:
    QString body() const;
    void choose(const QString &choice);

    QString m_app;
    QPointer<MacShell> m_shell;
    std::unique_ptr<MeetingCard> m_card;
    int m_left = kSeconds;
    QTimer m_ticker;
    std::function<void()> m_onStop;
    std::function<void()> m_onKeep;
    bool m_shown = false;
};

} // namespace corvella
