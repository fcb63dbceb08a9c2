#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace corvella {

// The texts of the guest note-limit dialog in the app language.
class GuestLimitTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString unlimitedNotes READ unlimitedNotes NOTIFY changed)
    Q_PROPERTY(QString syncDevices READ syncDevices NOTIFY changed)
    Q_PROPERTY(QString secureNotes READ secureNotes NOTIFY changed)
    Q_PROPERTY(QString linkEmail READ linkEmail NOTIFY changed)
    Q_PROPERTY(QString maybeLater READ maybeLater NOTIFY changed)
public:
    explicit GuestLimitTexts(QObject *parent = nullptr);

    static QString title();
    // Names the limit: "You've used all 3 guest notes. …"
    Q_INVOKABLE static QString message(int limit);
    static QString unlimitedNotes();
    static QString syncDevices();
    static QString secureNotes();
    static QString linkEmail();
    static QString maybeLater();

signals:
    void changed();
};

} // namespace corvella
