#pragma once

#include "domain/dictation/models/dictation_entry.h"

#include <QByteArray>
#include <QList>

namespace corvella {

// The takes kept on this device: a JSON array of entry objects, newest first, at most maxEntries.
struct DictationLocalList
{
    static constexpr int maxEntries = 200;

    QList<DictationEntry> entries;
    // The text was not a JSON array at all; its entries read as none.
    bool undecodable = false;

    // Reads entry by entry: an object that does not make an entry is skipped, so one bad entry loses only
    // itself. Never throws.
    static DictationLocalList read(const QByteArray &text);
    // The first maxEntries entries.
    static QByteArray write(const QList<DictationEntry> &entries);
};

} // namespace corvella
