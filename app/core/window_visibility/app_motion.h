#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace corvella {

class MotionPreference;

// Whether the app's views may animate (placeholder fades, pulsing dots, a ticked to-do's exit): the app's
// reduced-motion preference in the engine's scope, beside whether the window can be seen at all.
class AppMotion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool reduced READ reduced NOTIFY reducedChanged)

public:
    explicit AppMotion(MotionPreference *preference, QObject *parent = nullptr);
    static AppMotion *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    bool reduced() const;

signals:
    void reducedChanged();

private:
    QPointer<MotionPreference> m_preference;
};

} // namespace corvella
