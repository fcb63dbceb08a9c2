#pragma once

// The palette's entries made from sample folders and notes, for the preview gallery and view tests.

#include "features/search/palette/palette_entries_model.h"

#include <QObject>
#include <QQmlEngine>

namespace corvella {

class PaletteSamples : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PaletteSamples(QObject *parent = nullptr) : QObject(parent) {}

    // The entries for the field text in the given language ("en" or "my"), with every import on or off.
    // Owned by the caller.
    Q_INVOKABLE static corvella::PaletteEntriesModel *entries(const QString &fieldText, const QString &language,
                                                             bool importsOn);
};

} // namespace corvella
