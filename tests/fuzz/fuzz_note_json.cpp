// The note record read from a backend row: every field may be missing, of the wrong type or malformed.
// A note written back to JSON reads back as the same note.

#include "domain/notes/models/note.h"
#include "core/models/json_format_exception.h"
#include "fuzz_support.h"

#include <QJsonDocument>

using namespace corvella;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(fuzz::bytes(data, size));
    if (!document.isObject())
        return 0;
    try {
        const Note note = Note::fromJson(document.object());
        note.hasOverview();
        note.title();
        const QJsonObject written = note.toJson();
        const Note again = Note::fromJson(written);
        fuzz::require(again.toJson() == written, "a written note reads back the same");
    } catch (const JsonFormatException &) {
        // A row without the fields every note has is refused; its readers skip it.
    }
    return 0;
}
