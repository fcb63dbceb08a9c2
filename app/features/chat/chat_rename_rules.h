#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace corvella {

// The rename field's rules for the view: a title of at most 80 user-perceived characters (a Burmese
// syllable is several code units, so the field's own length limit would cut too early).
class ChatRenameRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int maxLength READ maxLength CONSTANT)
public:
    using QObject::QObject;

    int maxLength() const;
    // The text cut to its first 80 user-perceived characters.
    Q_INVOKABLE QString clip(const QString &text) const;
    Q_INVOKABLE int length(const QString &text) const;
    // Save is offered while something is left after trimming.
    Q_INVOKABLE bool canSave(const QString &text) const { return !text.trimmed().isEmpty(); }
};

} // namespace corvella
