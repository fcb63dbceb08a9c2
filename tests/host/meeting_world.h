#pragma once

// The shell with its part for calls in other applications, over a scripted sound server, cards that remember
// what they showed, a clock the test moves and the app's end of the shell channel, which remembers what it got.

#include "await_task.h"
#include "host/meeting/meeting_auto_stop.h"
#include "host/meeting/meeting_card.h"
#include "host/meeting/meeting_detector.h"
#include "host/meeting/meeting_shell_part.h"
#include "host/meeting/preferences_meeting_settings.h"
#include "host/platform/fake_sound_server.h"
#include "host_channels/host_channels.h"
#include "shell_spies.h"

#include <QTest>

namespace corvella::test {

// A card as the test sees it: what it showed, and a hand to press its buttons.
struct SeenCard
{
    MeetingCardKind kind;
    QVariantMap properties;
    bool open = false;
    std::function<void(const QString &)> chosen;

    void press(const QString &choice) const
    {
        if (chosen)
            chosen(choice);
    }
};

class RememberedCard final : public MeetingCard
{
public:
    explicit RememberedCard(std::shared_ptr<SeenCard> seen) : m_seen(std::move(seen)) { }
    void show(const QVariantMap &properties, std::function<void(const QString &)> chosen) override
    {
        m_seen->properties = properties;
        m_seen->chosen = std::move(chosen);
        m_seen->open = true;
    }
    void update(const QString &property, const QVariant &value) override { m_seen->properties.insert(property, value); }
    void close() override { m_seen->open = false; }

private:
    std::shared_ptr<SeenCard> m_seen;
};

class RememberedCards final : public MeetingCards
{
public:
    QList<std::shared_ptr<SeenCard>> made;

    std::unique_ptr<MeetingCard> make(MeetingCardKind kind) override
    {
        made.append(std::make_shared<SeenCard>(SeenCard{kind, {}, false, {}}));
        return std::make_unique<RememberedCard>(made.last());
    }

    // The cards of a kind still on the screen.
    QList<std::shared_ptr<SeenCard>> open(MeetingCardKind kind) const
    {
        QList<std::shared_ptr<SeenCard>> shown;
        for (const auto &card : made) {
            if (card->kind == kind && card->open)
                shown.append(card);
        }
        return shown;
    }
};

inline RecordingStream worldStream(const char *binary)
{
    RecordingStream stream;
    stream.processId = 1000;
    stream.binary = binary;
    return stream;
}

class MeetingWorld
{
public:
    // Over the given sound server, or a scripted one of its own; streams of `ownProcessId` are the host's.
    explicit MeetingWorld(SoundServer *server = nullptr, qint64 ownProcessId = 4242)
        : preferences(dir.filePath(QStringLiteral("meeting.ini")))
        , settings(preferences)
        , detector(server ? *server : sound, ownProcessId)
    {
        auto made = std::make_unique<MeetingShellPart>(detector, cards, settings, [this] { return now; });
        part = made.get();
        spied = std::make_unique<SpiedShell>(std::move(made));
        part->bind(*spied->shell);
        channels.appEnd(HostChannels::shell).setHandler([this](QString method, QVariant) -> QCoro::Task<QVariant> {
            sent.append(method);
            co_return QVariant();
        });
        spied->shell->attach(channels);
    }

    MacShell &shell() { return *spied->shell; }

    void state(const QString &status, bool signedIn = true)
    {
        awaitTask(shell().handle(QStringLiteral("state"), QVariantMap{{"status", status}, {"signedIn", signedIn}}));
    }

    // One poll that finds these clients recording.
    void poll(std::initializer_list<const char *> binaries)
    {
        sound.streams.clear();
        for (const char *binary : binaries)
            sound.streams.append(worldStream(binary));
        awaitTask(detector.poll());
    }

    void advanceMs(qint64 ms) { now = now.addMSecs(ms); }

    // The messages the app got, once they have crossed the channel.
    QStringList sentAfterATurn()
    {
        QTest::qWait(20);
        return std::exchange(sent, QStringList());
    }

    QList<std::shared_ptr<SeenCard>> prompts() const { return cards.open(MeetingCardKind::started); }
    QList<std::shared_ptr<SeenCard>> endedCards() const { return cards.open(MeetingCardKind::ended); }

    QTemporaryDir dir;
    Preferences preferences;
    PreferencesMeetingSettings settings;
    FakeSoundServer sound;
    MeetingDetector detector;
    RememberedCards cards;
    QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
    MeetingShellPart *part = nullptr;
    std::unique_ptr<SpiedShell> spied;
    HostChannels channels;
    QStringList sent;
};

} // namespace corvella::test
