#pragma once

#include <QObject>
#include <QQmlEngine>

namespace corvella {

// Whether the app's window can be seen, for the animations and timers that need not run while it cannot:
// `running: AppWindow.visible && ...`. The window's own view (MacWindowInsets) sets it from what the host
// program reports; it stays true where no host reports anything.
class AppWindowVisibility : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AppWindow)
    QML_SINGLETON
    Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)
public:
    static AppWindowVisibility &instance();
    static AppWindowVisibility *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    bool visible() const { return m_visible; }
    void setVisible(bool visible);

signals:
    void visibleChanged();

private:
    // Made only by instance(): views get it through create(), so that QML and C++ share the one value.
    AppWindowVisibility() = default;
    bool m_visible = true;
};

} // namespace corvella
