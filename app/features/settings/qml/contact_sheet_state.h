#pragma once

#include "features/settings/qml/contact_launcher.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

#include <memory>

namespace corvella {

// The support channels the contact options offer.
struct ContactEndpoints
{
    QString telegramHandle; // without the at sign
    QString telegramUrl;
    QString messengerUrl;
    QString facebookUrl;
    QString email;

    // From the environment file; the mailbox falls back to "support@" and the web site's host.
    static ContactEndpoints fromEnv();
};

// The contact options: four rows, each opening its channel outside the app. An opened channel closes the
// options (closeRequested); an e-mail that found no mail program copies the address instead and says so; any
// other failure says the link could not be opened. A later tap replaces the notice.
class ContactSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(bool noticeIsError READ noticeIsError NOTIFY noticeChanged)

public:
    explicit ContactSheetState(QObject *parent = nullptr);
    ~ContactSheetState() override;

    // Tests: other channels and another way out.
    void setup(ContactEndpoints endpoints, std::shared_ptr<ContactLauncher> launcher);

    // Each row: key, title, subtitle.
    QVariantList rows() const;
    QString notice() const { return m_notice; }
    bool noticeIsError() const { return m_noticeIsError; }

    // "telegram", "messenger", "facebook" or "email".
    Q_INVOKABLE void open(const QString &key);
    // The options left the screen: late answers change nothing.
    Q_INVOKABLE void dismissed() { m_shown = false; }

signals:
    void rowsChanged();
    void noticeChanged();
    void closeRequested();

private:
    friend QCoro::Task<> runContactOpen(QPointer<ContactSheetState> sheet, QString key);
    QString addressOf(const QString &key) const;
    void setNotice(const QString &text, bool isError);

    ContactEndpoints m_endpoints;
    std::shared_ptr<ContactLauncher> m_launcher;
    QString m_notice;
    bool m_noticeIsError = false;
    bool m_shown = true;
};

// The Facebook page's address as shown: without the scheme, "www." and a closing slash.
QString contactShortAddress(const QString &address);

} // namespace corvella
