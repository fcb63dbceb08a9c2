#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>

#include <exception>

namespace corvella {

class PasskeyService;
class PasskeysNotifier;

// "Passkeys": the signed-in user's passkeys and the add and remove flows. Each flow has its own flag and
// clears only that one; a flow that ends after the page went changes nothing and shows nothing.
class PasskeysScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // "loading" (no list yet), "failed", "empty" or "list".
    Q_PROPERTY(QString phase READ phase NOTIFY listChanged)
    // Maps of id, title and subtitle, newest first.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY listChanged)
    Q_PROPERTY(bool adding READ adding NOTIFY flowsChanged)
    Q_PROPERTY(QString removingId READ removingId NOTIFY flowsChanged)

public:
    explicit PasskeysScreenState(QObject *parent = nullptr);

    // The service and the list the page works on; the app's own unless a test gives them first.
    void setSources(PasskeyService *service, PasskeysNotifier *list);
    void classBegin() override {}
    void componentComplete() override;

    QString phase() const;
    QVariantList rows() const;
    bool adding() const { return m_adding; }
    QString removingId() const { return m_removingId; }

    Q_INVOKABLE void reload();
    // Registers a passkey for this computer; the authenticator shows its own prompt.
    Q_INVOKABLE void add();
    // Removes the passkey once the person confirmed it.
    Q_INVOKABLE void remove(const QString &id);

signals:
    void listChanged();
    void flowsChanged();
    // A snack-bar message for the page: a flow that was done, or one that failed.
    void notice(const QString &text, bool done);

private:
    // After a flow: reloads the list when it was done and tells the page how it went; false when the page went.
    static bool settle(const QPointer<PasskeysScreenState> &self, const QPointer<PasskeysNotifier> &list,
                       std::exception_ptr failure, const QString &doneText);

    QPointer<PasskeyService> m_service;
    QPointer<PasskeysNotifier> m_list;
    ProviderWatch<PasskeysNotifier> m_watch;
    bool m_adding = false;
    QString m_removingId;
};

} // namespace corvella
