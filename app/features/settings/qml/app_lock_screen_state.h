#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>

namespace corvella {

class AppLockController;

// "App lock": the lock switch and the "Lock after" choices. The page keeps nothing of its own; every value is
// read from the app lock's state, and a result that comes back after the page went is dropped.
class AppLockScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool lockOn READ lockOn NOTIFY stateChanged)
    Q_PROPERTY(bool switchEnabled READ switchEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString explanation READ explanation NOTIFY stateChanged)
    // While the lock is on: maps of seconds, label and selected, in their fixed order.
    Q_PROPERTY(QVariantList delayChoices READ delayChoices NOTIFY stateChanged)

public:
    explicit AppLockScreenState(QObject *parent = nullptr);

    // The app lock the page edits; the app's own unless a test gives one first.
    void setController(AppLockController *controller);
    void classBegin() override {}
    void componentComplete() override;

    bool lockOn() const;
    bool switchEnabled() const;
    QString explanation() const;
    QVariantList delayChoices() const;

    // The switch was turned to `on`.
    Q_INVOKABLE void toggle(bool on);
    Q_INVOKABLE void chooseDelay(int seconds);

signals:
    void stateChanged();
    // A plain snack-bar message for the page.
    void notice(const QString &text);

private:
    bool loaded() const;
    bool available() const;
    QString screenLockLine() const;

    QPointer<AppLockController> m_controller;
};

} // namespace corvella
