#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>

#include <functional>
#include <optional>

namespace corvella {

class AppConfigNotifier;
class AppLockController;
class ProfileNotifier;

// "Data & Privacy": the values of its rows and the two web pages it opens. The page keeps no state of its own;
// every value is worked out again when the profile, the configuration or the app lock changes.
class DataScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString retentionValue READ retentionValue NOTIFY valuesChanged)
    Q_PROPERTY(bool retentionLoading READ retentionLoading NOTIFY valuesChanged)
    Q_PROPERTY(QString appLockValue READ appLockValue NOTIFY valuesChanged)
    Q_PROPERTY(QString domainLine READ domainLine NOTIFY valuesChanged)

public:
    // What the rows read; tests give their own. None means "not known yet".
    struct Reading
    {
        std::function<bool()> profileLoaded;
        std::function<std::optional<qint64>()> retention;
        std::function<bool()> sweepOn;
        std::function<std::optional<std::pair<bool, int>>()> appLock; // enabled and delay, once loaded
        QString webBase;
    };
    using Opener = std::function<bool(const QString &address)>;

    explicit DataScreenState(QObject *parent = nullptr);

    void setReading(Reading reading);
    void setOpener(Opener opener) { m_opener = std::move(opener); }
    void classBegin() override {}
    void componentComplete() override;

    QString retentionValue() const;
    bool retentionLoading() const;
    QString appLockValue() const;
    QString domainLine() const;

    // "privacy" or "security": false when nothing opened (the page shows its snack bar).
    Q_INVOKABLE bool openWebPage(const QString &page);

signals:
    void valuesChanged();

private:
    Reading m_reading;
    Opener m_opener;
};

} // namespace corvella
