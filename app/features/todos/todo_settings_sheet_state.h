#pragma once

#include "core/network/triage_timer.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace corvella {

class ProviderScope;

// The to-do settings sheet: the two profile flags, saved on the backend, and the write-back choice, kept on
// this device. Each switch saves as it is flipped and says on its own row how that went; "Saved" goes again
// after three seconds, a failure stays until the next flip.
class TodoSettingsSheetState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool reminders READ reminders NOTIFY valuesChanged)
    Q_PROPERTY(bool autoAdd READ autoAdd NOTIFY valuesChanged)
    Q_PROPERTY(bool writeBackKnown READ writeBackKnown NOTIFY valuesChanged)
    Q_PROPERTY(bool writeBack READ writeBack NOTIFY valuesChanged)
    Q_PROPERTY(bool notificationsOff READ notificationsOff NOTIFY valuesChanged)
    Q_PROPERTY(QString remindersStatus READ remindersStatus NOTIFY statusesChanged)
    Q_PROPERTY(QString autoAddStatus READ autoAddStatus NOTIFY statusesChanged)
    Q_PROPERTY(QString writeBackStatus READ writeBackStatus NOTIFY statusesChanged)

public:
    enum class RowStatus { idle, saving, saved, failed };
    static constexpr int kSavedShownMs = 3000;
    using TimerFactory = std::function<std::unique_ptr<TriageTimer>()>;

    explicit TodoSettingsSheetState(QObject *parent = nullptr);
    ~TodoSettingsSheetState() override;

    // Tests: the sheet over this scope, its "Saved" timers on this clock.
    void attach(ProviderScope *scope, TimerFactory timers);
    void classBegin() override {}
    void componentComplete() override;

    bool reminders() const;
    bool autoAdd() const;
    bool writeBackKnown() const { return m_writeBack.has_value(); }
    bool writeBack() const { return m_writeBack.value_or(false); }
    // Reminders are on, but this computer does not let the app show notifications.
    bool notificationsOff() const;
    RowStatus rowStatus(const QString &key) const { return m_statuses.value(key, RowStatus::idle); }
    QString remindersStatus() const { return statusName(rowStatus(QStringLiteral("reminders"))); }
    QString autoAddStatus() const { return statusName(rowStatus(QStringLiteral("autoAdd"))); }
    QString writeBackStatus() const { return statusName(rowStatus(QStringLiteral("writeBack"))); }

    Q_INVOKABLE void setReminders(bool on);
    Q_INVOKABLE void setAutoAdd(bool on);
    Q_INVOKABLE void setWriteBack(bool on);
    Q_INVOKABLE void turnOnNotifications();

signals:
    void valuesChanged();
    void statusesChanged();

private:
    static QString statusName(RowStatus status);
    void set(const QString &key, RowStatus status);
    QCoro::Task<> saveAccount(QString key, bool wanted, std::function<QCoro::Task<>()> write, std::function<bool()> readBack);
    QCoro::Task<> storeWriteBack(bool on);
    QCoro::Task<> readWriteBack();

    QPointer<ProviderScope> m_scope;
    TimerFactory m_timers;
    std::vector<std::unique_ptr<TriageTimer>> m_savedTimers;
    QHash<QString, RowStatus> m_statuses;
    std::optional<bool> m_writeBack;
};

} // namespace corvella
