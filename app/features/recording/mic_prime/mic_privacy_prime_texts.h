/*
 * Declares a QML singleton that offers the sheet's three texts as read-only properties.
 */
#pragma once

#include "features/recording/mic_prime/mic_permission.h"
#include "keychain/keychain_store.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

#include <QCoroTask>

namespace corvella {

// The privacy sheet's texts in the app language.
class MicPrivacyPrimeTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString continueLabel READ continueLabel NOTIFY changed)
public:
    explicit MicPrivacyPrimeTexts(QObject *parent = nullptr);

    // Static getters let C++ read the texts without an instance.
    static QString title();
    static QString message();
    static QString continueLabel();

signals:
    // Shared by the three properties, since a language change affects them all together.
    void changed();
};

} // namespace corvella
