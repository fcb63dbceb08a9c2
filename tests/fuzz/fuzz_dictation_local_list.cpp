// The dictation list kept on this device, as any text: it reads without throwing, every entry it gives has an
// id, a valid time and a kind, and writing those entries and reading them again gives the same entries.

#include "domain/dictation/models/dictation_local_list.h"
#include "fuzz_support.h"

using namespace corvella;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const DictationLocalList list = DictationLocalList::read(fuzz::bytes(data, size));
    fuzz::require(!list.undecodable || list.entries.isEmpty(), "an undecodable list has no entries");
    for (const DictationEntry &entry : list.entries)
        fuzz::require(!entry.id.isEmpty() && entry.at.isValid(), "every entry has an id and a time");
    const QList<DictationEntry> kept = list.entries.mid(0, DictationLocalList::maxEntries);
    const DictationLocalList again = DictationLocalList::read(DictationLocalList::write(kept));
    fuzz::require(!again.undecodable && again.entries.size() == kept.size(), "a written list reads back whole");
    for (qsizetype i = 0; i < kept.size(); ++i)
        // Through UTF-8 a lone surrogate becomes a replacement character; nothing else changes.
        fuzz::require(again.entries.at(i).id == QString::fromUtf8(kept.at(i).id.toUtf8()) && again.entries.at(i).kind == kept.at(i).kind,
                      "a written entry reads back as itself");
    return 0;
}
