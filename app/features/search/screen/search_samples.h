#pragma once

// The search screen's bodies made from sample notes and hits, for the preview gallery: the same rows the
// screen's state makes, without the app's providers behind them.

#include "features/search/screen/search_rows_model.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace corvella {

class SearchSamples : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit SearchSamples(QObject *parent = nullptr) : QObject(parent) {}

    // One of: "idle", "examples", "typing", "typingNone", "submitted", "offline", "unreachableBlocked", "words",
    // "loading", "noResults", "noResultsOffline"; in the given language ("en" or "my"). Owned by the caller.
    Q_INVOKABLE static corvella::SearchRowsModel *rows(const QString &sample, const QString &language);
    // A note of those rows as the backend's row, for the sample card faces.
    Q_INVOKABLE static QVariantMap noteRow(const QVariant &note);
};

} // namespace corvella
