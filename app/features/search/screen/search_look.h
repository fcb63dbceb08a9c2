#pragma once

// The colours of the search screen's rows that differ between light and dark, and its highlighted text.

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace corvella {

class SearchLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit SearchLook(QObject *parent = nullptr) : QObject(parent) {}

    // The teal behind a hit.
    Q_INVOKABLE static QColor highlightFill(bool dark);
    // The text as rich text with the query's hits bold on the highlight fill; the text itself is escaped.
    Q_INVOKABLE static QString highlighted(const QString &text, const QString &query, bool dark);
};

} // namespace corvella
