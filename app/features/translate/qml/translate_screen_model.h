#pragma once

#include "features/translate/screen/translate_action_ports.h"
#include "features/translate/screen/translate_conversation_actions.h"
#include "features/translate/screen/translate_screen_controller.h"
#include "features/translate/screen/translate_screen_ports.h"
#include "features/translate/screen/translate_voice_playback.h"
#include "audio/audio_player.h"
#include "translate_voice_notifier.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QUrl>
#include <QVariantList>

#include <memory>
#include <optional>

namespace corvella {

class AudioPlayer;
class MicRecorder;
class ProviderScope;
class TranslatePrefs;
class TranslateScreenServices;

// The translate screen at "/translate" for its view: the turn flow's state as properties, the hold's actions,
// and the sheets it asks through (the view shows them on speakerWanted, privacyWanted and languageWanted and
// hands the answer back). It answers the turn flow's ports from the app: the translation functions, the
// remote maximum, the private temporary folder, the preferences, analytics and toasts.
class TranslateScreenModel : public QObject,
                             public QQmlParserStatus,
                             public TranslateScreenPorts,
                             public TranslateActionPorts
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The item toasts are shown from.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // The conversation to continue, from the route; empty for a new one.
    Q_PROPERTY(QString sessionFromRoute READ sessionFromRoute WRITE setSessionFromRoute NOTIFY conversationChanged)
    // Start with voice on, from the route.
    Q_PROPERTY(bool voiceFromRoute READ voiceOn WRITE setVoiceFromRoute NOTIFY voiceOnChanged)
    Q_PROPERTY(bool voiceOn READ voiceOn NOTIFY voiceOnChanged)
    // The remote voice switch: the toggle, the hint and Play show only with it.
    Q_PROPERTY(bool voiceEnabled READ voiceEnabled NOTIFY flagsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY flagsChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY conversationChanged)
    // The session stamp over the list ("Jan 5 · 9:05 · 3 turns"); empty when none shows.
    Q_PROPERTY(QString sessionStamp READ sessionStamp NOTIFY conversationChanged)
    // A continued conversation with turns shows a hint below them.
    Q_PROPERTY(bool continues READ continues NOTIFY conversationChanged)
    Q_PROPERTY(QString preparingId READ preparingId NOTIFY voiceChanged)
    Q_PROPERTY(QString playingId READ playingId NOTIFY voiceChanged)
    // The playback snapshot the full-screen translation follows.
    Q_PROPERTY(corvella::TranslateVoiceNotifier *voice READ voice CONSTANT)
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
    void attachTo(ProviderScope &scope, std::unique_ptr<MicRecorder> recorder = {},
                  std::unique_ptr<AudioPlayer> player = {});

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view);
    QString sessionFromRoute() const { return m_sessionFromRoute; }
    void setSessionFromRoute(const QString &sessionId);
    bool voiceOn() const;
    void setVoiceFromRoute(bool on);
    bool voiceEnabled() const;
    bool loading() const;
    bool saving() const;
    QString sessionStamp() const;
    bool continues() const;
    QString preparingId() const;
    QString playingId() const;
    TranslateVoiceNotifier *voice() { return &m_voice; }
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
    Q_INVOKABLE void toggleVoice();
    Q_INVOKABLE void turnOffVoice();
    Q_INVOKABLE void pickMine();
    Q_INVOKABLE void pickTheirs();
    Q_INVOKABLE void setAuto();
    Q_INVOKABLE void play(const QString &turnId);
    Q_INVOKABLE void fix(const QString &turnId);
    Q_INVOKABLE void save();
    Q_INVOKABLE void answerFix(const QString &heardLang, const QString &toLang);
    // Whether Play is offered for a turn into that language.
    Q_INVOKABLE bool voiceOffered(const QString &toLang) const;
    // The listening bubble's timer, countdown and level bars, for the seconds held and the level given.
    Q_INVOKABLE QString timerText(double heldSeconds) const;
    Q_INVOKABLE int secondsLeft(double heldSeconds) const;
    Q_INVOKABLE double barHeight(double base, double level) const;

    QCoro::Task<QJsonObject> translateTurn(TranslateTurnCall call) override;
    QCoro::Task<TranslateStoredConversation> storedConversation(QString sessionId) override;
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
    void stopVoice() override;
    void playVoice(const TranslateTurn &turn) override;
    void forgetVoices() override;

    QCoro::Task<std::optional<QString>> askLanguage(TranslateLangQuestion question) override;
    QCoro::Task<std::optional<TranslateFixChoice>> askFix(QString heardLang, QString myLang,
                                                           std::optional<QString> theirLang, QString toLang) override;
    QCoro::Task<QJsonObject> translateFix(QString heardLang, QString toLang, QString turnId) override;
    QCoro::Task<QString> translateSaveNote(QString meLabel, QString sessionId, QString themLabel) override;
    void openNote(const QString &noteId) override;
    void storeMyLang(const QString &code) override;
    void storeTheirPick(const std::optional<QString> &code) override;
    void showActionError(const QString &text) override { showError(text); }
    void trackAction(const QString &event, const QVariantMap &properties) override { track(event, properties); }

signals:
    void viewChanged();
    void flagsChanged();
    void conversationChanged();
    void languagesChanged();
    void voiceOnChanged();
    void voiceChanged();
    void scrollToEnd();
    // The view shows the sheet and answers with answerSpeaker, answerPrivacy or answerLanguage.
    void speakerWanted();
    void privacyWanted();
    void languageWanted(const QVariantMap &inputs);
    void fixWanted(const QVariantMap &inputs);
    // Internal: the answers the waiting turn flow resumes on.
    void speakerAnswered(const QString &speaker);
    void privacyAnswered(bool mayStart);
    void languageAnswered(const QString &code);
    void fixAnswered(const QString &heardLang, const QString &toLang);

private:
    QPointer<ProviderScope> m_scope;
    QPointer<QQuickItem> m_view;
    std::unique_ptr<TranslatePrefs> m_prefs;
    std::unique_ptr<MicRecorder> m_recorder;
    std::unique_ptr<AudioPlayer> m_player;
    std::unique_ptr<TranslateScreenServices> m_services;
    std::unique_ptr<TranslateScreenController> m_controller;
    std::unique_ptr<TranslateVoicePlayback> m_playback;
    std::unique_ptr<TranslateConversationActions> m_actions;
    TranslateVoiceNotifier m_voice;
    QString m_sessionFromRoute;
    bool m_voiceFromRoute = false;
    // A question is out to the view; its first answer alone counts, since a second would resume the turn
    // flow after it moved on.
    bool m_askingSpeaker = false;
    bool m_askingPrivacy = false;
    bool m_askingLanguage = false;
    bool m_askingFix = false;
};

} // namespace corvella
