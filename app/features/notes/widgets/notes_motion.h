#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace corvella {

class MotionPreference;

// Whether the notes views may animate (placeholder fade, pulsing dots, the shimmer of the active step):
// the app's reduced-motion preference in the engine's scope.
class NotesMotion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool reduced READ reduced NOTIFY reducedChanged)

public:
    explicit NotesMotion(MotionPreference *preference, QObject *parent = nullptr);
    static NotesMotion *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    bool reduced() const;

signals:
    void reducedChanged();

private:
    QPointer<MotionPreference> m_preference;
};

} // namespace corvella
