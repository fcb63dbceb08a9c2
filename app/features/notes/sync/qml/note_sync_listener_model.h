#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickWindow>

namespace corvella {

// Creates the note sync once the root view has shown its first frame, and asks it to catch up then, when the
// network verdict turns online and when the app comes to the front again; tells it when the signed-in user
// changes. Made before the first frame, the sync's backend and realtime clients would hold it back.
class NoteSyncListenerModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The window whose first frame the sync waits for; without one it starts after the current event.
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
public:
    explicit NoteSyncListenerModel(QObject *parent = nullptr);

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);

    void classBegin() override { }
    void componentComplete() override;

signals:
    void windowChanged();

private:
    void attachAfterFirstFrame();

    QPointer<QQuickWindow> m_window;
    bool m_complete = false;
    bool m_scheduled = false;
};

} // namespace corvella
