#pragma once

#include "features/translate/screen/translate_screen_controller.h"
#include "features/translate/screen/translate_screen_ports.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantList>

#include <memory>
#include <optional>

namespace corvella {

class MicRecorder;
class ProviderScope;
class TranslatePrefs;

// The translate screen at "/translate" for its view: the turn flow's state as properties, the hold's actions,
// and the sheets it asks through (the view shows them on speakerWanted, privacyWanted and languageWanted and
// hands the answer back). It answers the turn flow's ports from the app: the translation functions, the
// remote maximum, the private temporary folder, the preferences, analytics and toasts.
class TranslateScreenModel : public QObject, public QQmlParserStatus, public TranslateScreenPorts
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The item toasts are shown from.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // The conversation to continue, from the route; empty for a new one.
    Q_PROPERTY(QString sessionFromRoute READ sessionFromRoute WRITE setSessionFromRoute NOTIFY conversationChanged)
    Q_PROPERTY(QString buttonState READ buttonState NOTIFY flagsChanged)
    Q_PROPERTY(bool holding READ holding NOTIFY flagsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY flagsChanged)
    Q_PROPERTY(QObject *level READ level NOTIFY flagsChanged)
    Q_PROPERTY(QObject *heldSeconds READ heldSeconds NOTIFY flagsChanged)
    Q_PROPERTY(int maxSeconds READ maxSeconds NOTIFY flagsChanged)
    Q_PROPERTY(QVariantList turns READ turns NOTIFY conversationChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY conversationChanged)
    Q_PROPERTY(QString myLang READ myLang NOTIFY languagesChanged)
    Q_PROPERTY(QString theirPick READ theirPick NOTIFY languagesChanged)
    Q_PROPERTY(QString autoLang READ autoLang NOTIFY languagesChanged)
    Q_PROPERTY(QString newlyFound READ newlyFound NOTIFY languagesChanged)
    Q_PROPERTY(QString speaker READ speaker NOTIFY languagesChanged)

public:
    explicit TranslateScreenModel(QObject *parent = nullptr);
    ~TranslateScreenModel() override;

    void classBegin() override {}
    void componentComplete() override;
    // Used by componentComplete with the microphone recorder, and by tests with a recorder of their own.
    void attachTo(ProviderScope &scope, std::unique_ptr<MicRecorder> recorder = {});

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view);
    QString sessionFromRoute() const { return m_sessionFromRoute; }
    void setSessionFromRoute(const QString &sessionId);
    QString buttonState() const;
    bool holding() const;
    bool busy() const;
    QObject *level() const;
    QObject *heldSeconds() const;
    int maxSeconds() const;
    QVariantList turns() const;
    bool canSave() const;
    QString myLang() const;
    QString theirPick() const;
    QString autoLang() const;
    QString newlyFound() const;
    QString speaker() const;

    Q_INVOKABLE void press();
    Q_INVOKABLE void release();
    Q_INVOKABLE void cancel();
    // A key event of the screen; true when it was handled.
    Q_INVOKABLE bool key(int key, bool pressed, bool autoRepeat);
    Q_INVOKABLE void answerSpeaker(const QString &speaker);
    Q_INVOKABLE void answerPrivacy(bool mayStart);
    Q_INVOKABLE void answerLanguage(const QString &code);
    // "Who is speaking" from the menu: the chosen speaker is kept for the next turns.
    Q_INVOKABLE void chooseSpeaker(const QString &speaker);
    Q_INVOKABLE void openHistory();
    // The listening bubble's timer, countdown and level bars, for the seconds held and the level given.
    Q_INVOKABLE QString timerText(double heldSeconds) const;
    Q_INVOKABLE int secondsLeft(double heldSeconds) const;
    Q_INVOKABLE double barHeight(double base, double level) const;

    QCoro::Task<QJsonObject> translateTurn(TranslateTurnCall call) override;
    void warmTranslate() override;
    int maxTurnSeconds() override;
    QString temporaryFolder() override;
    QCoro::Task<std::optional<QString>> askSpeaker() override;
    QCoro::Task<bool> confirmMicPrivacy() override;
    QCoro::Task<std::optional<QString>> askTheirLanguage(QString myLang, QStringList recent) override;
    void showError(const QString &text) override;
    void showMicrophoneOff() override;
    void lightHaptic() override {}
    void mediumHaptic() override {}
    void track(const QString &event, const QVariantMap &properties) override;
    void storeSpeaker(const QString &speaker) override;
    void storeTheirs(const QString &code) override;
    void stopVoice() override {}
    void playVoice(const TranslateTurn &) override {}

signals:
    void viewChanged();
    void flagsChanged();
    void conversationChanged();
    void languagesChanged();
    void scrollToEnd();
    // The view shows the sheet and answers with answerSpeaker, answerPrivacy or answerLanguage.
    void speakerWanted();
    void privacyWanted();
    void languageWanted(const QVariantMap &inputs);
    // Internal: the answers the waiting turn flow resumes on.
    void speakerAnswered(const QString &speaker);
    void privacyAnswered(bool mayStart);
    void languageAnswered(const QString &code);

private:
    QPointer<ProviderScope> m_scope;
    QPointer<QQuickItem> m_view;
    std::unique_ptr<TranslatePrefs> m_prefs;
    std::unique_ptr<MicRecorder> m_recorder;
    std::unique_ptr<TranslateScreenController> m_controller;
    QString m_sessionFromRoute;
};

} // namespace corvella
