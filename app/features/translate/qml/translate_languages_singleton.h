#pragma once

#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The translate language names and flags for the views.
class TranslateLanguagesSingleton : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(TranslateLanguages)
    QML_SINGLETON
public:
    explicit TranslateLanguagesSingleton(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QString flag(const QString &code);
    Q_INVOKABLE static QString nativeName(const QString &code);
    Q_INVOKABLE static QString label(const QString &code);
};

} // namespace corvella
