#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QStringList>
#include <QVariantList>

namespace corvella {

class ProviderScope;

// What the tools row above a composer shows, from the current remote configuration: the scope chip when asked
// for, the "Burmese" switch (the app-wide reply language, which it toggles and records), and the tools on offer
// with those switched on (`enabledTools`, the caller's) selected; and whether asking by voice is offered. Texts
// follow the app language.
class ChatToolsState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Any item of the view: the provider scope is found through it.
    Q_PROPERTY(QQuickItem *context MEMBER m_context NOTIFY setupChanged)
    Q_PROPERTY(bool showScopeChip MEMBER m_showScopeChip NOTIFY setupChanged)
    Q_PROPERTY(QStringList enabledTools MEMBER m_enabledTools NOTIFY setupChanged)

    Q_PROPERTY(bool hasChips READ hasChips NOTIFY chipsChanged)
    Q_PROPERTY(bool showLanguageChip READ showLanguageChip NOTIFY chipsChanged)
    Q_PROPERTY(bool burmeseOnly READ burmeseOnly NOTIFY chipsChanged)
    // Maps of id, label, icon and selected, in their order.
    Q_PROPERTY(QVariantList tools READ tools NOTIFY chipsChanged)
    // "enable_chat_voice_input": whether the composer offers asking by voice.
    Q_PROPERTY(bool voiceInputOn READ voiceInputOn NOTIFY chipsChanged)
public:
    explicit ChatToolsState(QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;
    // Used by componentComplete with the item's scope, and by tests.
    void attachTo(ProviderScope &scope);

    bool hasChips() const;
    bool showLanguageChip() const;
    bool burmeseOnly() const;
    QVariantList tools() const;
    bool voiceInputOn() const;

    Q_INVOKABLE void toggleBurmese();
    // A tap on the microphone, before anything is recorded.
    Q_INVOKABLE void recordVoiceUsed();

signals:
    void setupChanged();
    void chipsChanged();

private:
    QPointer<QQuickItem> m_context;
    QPointer<ProviderScope> m_scope;
    bool m_showScopeChip = false;
    QStringList m_enabledTools;
};

} // namespace corvella
