#pragma once

#include "domain/translate/models/translate_turn.h"
#include "features/translate/screen/translate_live_value.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class HoldTicker;
class MicRecorder;
class TranslateScreenPorts;

// The translate screen's hold-to-talk turns: a hold (button or Space) records a clip, its release sends the
// clip as one turn, and the reply's turn joins the conversation; the other person's language is learned from
// the turns unless one is pinned. Three flags guard it: starting (sheets, permission, recorder start), holding
// (recording) and busy (the clip being finished or sent); no second hold begins while any is set. A release or
// cancel that comes while a hold is still starting is applied once recording runs.
class TranslateScreenController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString buttonState READ buttonStateName NOTIFY flagsChanged)
    Q_PROPERTY(corvella::TranslateLiveValue *level READ level CONSTANT)
    Q_PROPERTY(corvella::TranslateLiveValue *heldSeconds READ heldSeconds CONSTANT)

public:
    enum class ButtonState { idle, starting, listening, busy };
    using TickerFactory = std::function<std::unique_ptr<HoldTicker>()>;

    static constexpr int kTickMs = 100;
    static constexpr int kLevelMs = 90;
    static constexpr int kWarmEveryTicks = 40;
    static constexpr int kShortestTicks = 6;

    // The ports and the recorder are not owned and must outlive the controller.
    TranslateScreenController(TranslateScreenPorts &ports, MicRecorder &recorder, TickerFactory makeTicker,
                              QObject *parent = nullptr);
    // Closing the screen mid-hold drops the recording and its clip.
    ~TranslateScreenController() override;

    // What the preferences hold when the screen opens.
    void setLanguages(const QString &myLang, const std::optional<QString> &theirPick,
                      const std::optional<QString> &lastHeard, const QStringList &recent);
    void setSpeaker(const std::optional<QString> &speaker);
    void setSessionId(const std::optional<QString> &sessionId);
    void setVoiceOn(bool on);

    // A key of the screen; true when handled. Auto-repeated Space releases (sent in pairs with presses while
    // the key stays down) end nothing.
    bool onKey(int key, bool pressed, bool autoRepeat);
    Q_INVOKABLE void startHold();
    Q_INVOKABLE void endHold();
    Q_INVOKABLE void cancelHold();

    ButtonState buttonState() const;
    QString buttonStateName() const;
    bool isHolding() const { return m_holding; }
    bool isStarting() const { return m_starting; }
    bool isBusy() const { return m_busy; }
    TranslateLiveValue *level() { return &m_level; }
    TranslateLiveValue *heldSeconds() { return &m_heldSeconds; }
    // Whole 100 ms ticks held so far.
    int heldTicks() const { return m_ticks; }

    const QList<TranslateTurn> &turns() const { return m_turns; }
    std::optional<QString> sessionId() const { return m_sessionId; }
    std::optional<QDateTime> startedAt() const { return m_startedAt; }
    QString myLang() const { return m_myLang; }
    std::optional<QString> theirPick() const { return m_theirPick; }
    std::optional<QString> lastHeard() const { return m_lastHeard; }
    std::optional<QString> newlyFound() const { return m_newlyFound; }
    QStringList recent() const { return m_recent; }
    std::optional<QString> speaker() const { return m_speaker; }
    std::optional<QString> clipPath() const { return m_clipPath; }

    // Remembers the other person's language, heard or chosen.
    void rememberTheirs(const QString &code);

    // The text shown for an error code of a turn.
    static QString errorText(const QString &code);
    // The seconds left shown from ten before the end of a turn, counting down to 1; 0 before that.
    static int secondsLeft(double heldSeconds, int maxSeconds);
    // The listening timer: minutes and seconds held, and the seconds left once they show.
    static QString timerText(double heldSeconds, int maxSeconds);
    // The height of one level bar of the given base at a level from 0 to 1.
    static double barHeight(double base, double level);

Q_SIGNALS:
    void flagsChanged();
    void conversationChanged();
    void languagesChanged();
    // The list of bubbles should scroll to its end.
    void scrollToEnd();

private:
    QCoro::Task<> runStartHold();
    QCoro::Task<bool> beginHold();
    QCoro::Task<bool> prepareHold();
    bool startRecording();
    QCoro::Task<> runEndHold();
    QCoro::Task<> finishClip(QString path, int ticks);
    QCoro::Task<bool> ensureSpeaker();
    QCoro::Task<QString> stopRecorder();
    QCoro::Task<> sendTurn(QByteArray bytes, double seconds);
    QCoro::Task<QJsonObject> turnRequest(QByteArray bytes, std::optional<QString> expected, double seconds);
    void addTurn(const QJsonObject &reply, double seconds);
    void applyAuto(const TranslateTurn &turn);
    void onTick();
    void onLevelTick();
    void stopLevel();
    void deleteClip();
    void setFlags(bool starting, bool holding, bool busy);

    TranslateScreenPorts &m_ports;
    QPointer<MicRecorder> m_recorder;
    std::unique_ptr<HoldTicker> m_tick;
    std::unique_ptr<HoldTicker> m_levelTick;
    TranslateLiveValue m_level;
    TranslateLiveValue m_heldSeconds;

    QString m_myLang = QStringLiteral("my");
    std::optional<QString> m_theirPick;
    std::optional<QString> m_lastHeard;
    std::optional<QString> m_newlyFound;
    QStringList m_recent;
    std::optional<QString> m_speaker;
    std::optional<QString> m_sessionId;
    std::optional<QDateTime> m_startedAt;
    QList<TranslateTurn> m_turns;
    bool m_voiceOn = false;

    std::optional<QString> m_clipPath;
    bool m_starting = false;
    bool m_holding = false;
    bool m_busy = false;
    std::optional<QString> m_releaseWhileStarting;
    int m_ticks = 0;
    int m_maxTicks = 600;
    int m_lastWarmTicks = 0;
    QElapsedTimer m_startWatch;
};

} // namespace corvella
