// A note row of this device's cache: its stored payload text, read back into a note, and the mapping of a
// note object to a row with its ISO-8601 creation time.

#include "core/db/cache_values.h"
#include "core/db/note_row.h"
#include "domain/notes/models/note.h"
#include "core/models/json_format_exception.h"
#include "fuzz_support.h"

#include <QJsonDocument>

using namespace corvella;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray payload = fuzz::bytes(data, size);
    parseIsoMillis(QString::fromUtf8(payload));
    QJsonObject stored;
    try {
        stored = decodeCacheObject(payload);
    } catch (const LocalCacheError &) {
        return 0; // a payload that is not an object is refused, as the cache's readers expect
    }
    try {
        Note::fromJson(stored);
    } catch (const JsonFormatException &) {
        // Refused, and skipped by the cache's readers.
    }
    const qint64 now = 1'800'000'000'000;
    if (const std::optional<NoteRow> row = mapNoteRow(stored, now)) {
        // The payload written for the row reads back as the same object.
        fuzz::require(decodeCacheObject(row->payload) == stored, "a written payload reads back the same");
    }
    return 0;
}
