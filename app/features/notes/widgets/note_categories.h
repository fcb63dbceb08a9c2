#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace corvella {

// The note category table for views; an unknown category (case counts) has an empty label and icon. The
// language code (L10n.languageCode) makes a binding read the label again when the language changes.
class NoteCategories : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit NoteCategories(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QString label(const QString &category, const QString &language);
    Q_INVOKABLE static QString icon(const QString &category);
};

} // namespace corvella
