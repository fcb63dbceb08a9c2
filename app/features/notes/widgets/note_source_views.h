#pragma once

// The note's source for views: whether the page's chip and the card's label show, their texts and glyphs,
// and opening a YouTube note's video.

#include "domain/notes/models/note.h"

#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>

#include <functional>

namespace corvella {

class NoteSources : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit NoteSources(QObject *parent = nullptr) : QObject(parent) {}

    // Each takes a corvella::Note; texts take the view's language code (L10n.languageCode), so that bindings
    // read them again when it changes.
    Q_INVOKABLE static bool chipApplies(const QVariant &note);
    Q_INVOKABLE static bool chipIsLink(const QVariant &note);
    Q_INVOKABLE static QString chipLabel(const QVariant &note, const QString &language);
    // "Open the YouTube video" for a link, "Imported document" otherwise.
    Q_INVOKABLE static QString chipAccessibleName(const QVariant &note, const QString &language);
    Q_INVOKABLE static QString chipIcon(const QVariant &note);
    // Opens a YouTube note's video in the desktop's browser; on failure shows the error toast over context.
    Q_INVOKABLE static bool open(QQuickItem *context, const QVariant &note);

    Q_INVOKABLE static bool labelApplies(const QVariant &note);
    Q_INVOKABLE static QString labelFor(const QVariant &note, const QString &language);
    Q_INVOKABLE static QString labelIcon(const QVariant &note);

    // Tests replace the desktop's opener; an empty one restores it.
    static void setOpenerForTesting(std::function<bool(const QUrl &)> opener);
};

} // namespace corvella
