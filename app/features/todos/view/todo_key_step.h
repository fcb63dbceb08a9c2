#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvella {

// What a key does in the table form of the to-do list: arrows move the selection (held down, they repeat),
// Space ticks the selected row and moves the selection on within its part of the list, Enter opens its
// actions; Space and Enter act on the first press only. Keys that act are consumed, others pass on.
struct TodoKeyStep
{
    bool consumed = false;
    // The selection after the key: unchanged when none, cleared when an empty text.
    std::optional<QString> select;
    QString toggleId;
    QString actionsId;

    // order: the ids of the rows on screen; done: those of them that are finished.
    static TodoKeyStep of(const QStringList &order, const QSet<QString> &done, const QString &selected, int key,
                          bool autoRepeat);
};

} // namespace corvella
