#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>

namespace corvella {

class HostChannel;
class MacSettingsController;
class ProviderScope;

// What the General and Recording panes' models share: the host's settings through one controller, read when
// the pane opens and when the app comes back to the front, and the back arrow.
class MacPaneModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool loaded READ loaded NOTIFY settingsChanged)

public:
    explicit MacPaneModel(QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;
    // Used by componentComplete with the item's scope and the process's host channel, and by tests.
    void attachTo(ProviderScope &scope, HostChannel &shell);

    bool loaded() const;
    Q_INVOKABLE void back();

signals:
    void settingsChanged();

protected:
    MacSettingsController &controller() const { return *m_controller; }

private:
    QPointer<ProviderScope> m_scope;
    MacSettingsController *m_controller;
};

} // namespace corvella
