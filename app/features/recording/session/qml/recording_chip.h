#pragma once

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

namespace corvella {

class RecordingStateNotifier;

// The recording chip of the note screen's wide toolbar. On the desktop it draws nothing and takes no room; it
// follows the recording session so that the toolbar keeps its place for it.
class RecordingChip : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // The session's status as RecordingStatus orders it.
    Q_PROPERTY(int status READ status NOTIFY statusChanged)

public:
    explicit RecordingChip(QQuickItem *parent = nullptr);

    int status() const;

signals:
    void statusChanged();

protected:
    void componentComplete() override;

private:
    QPointer<RecordingStateNotifier> m_recording;
    int m_status = 0;
};

} // namespace corvella
