#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace corvella {

// The pane texts that name keys, written as this desktop's keyboard names them. Each takes the language code so
// that a binding calling it is evaluated again when the language changes.
class MacSettingsTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString defaultShortcut() const;
    Q_INVOKABLE QString recordingHint(const QString &languageCode) const;
    Q_INVOKABLE QString copyTrailing(const QString &languageCode) const;
    Q_INVOKABLE QString copyNote(const QString &languageCode) const;
    Q_INVOKABLE QString pasteAgainKeys() const;
    // "fn (Globe)" and the right-hand key, as {value, text} in the order the drop-down lists them.
    Q_INVOKABLE QVariantList keyOptions(const QString &languageCode) const;
};

} // namespace corvella
