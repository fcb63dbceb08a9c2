#include "main/study_parts_install.h"

#include "features/notes/ai_column/note_chat_opening.h"
#include "features/study/practice_sheet_column.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

// A set opens over the chat in the note page's Ask AI column, when the page has one.
class NotePageStudyColumn final : public PracticeSheetColumn
{
public:
    bool open(QQuickItem *context, const QVariantMap &view) override { return openInNoteColumn(context, view); }
};

} // namespace

void installStudyParts(ProviderScope &scope)
{
    scope.overrideWith(practiceSheetColumnProvider, [](ProviderScope &) -> std::unique_ptr<PracticeSheetColumn> {
        return std::make_unique<NotePageStudyColumn>();
    });
}

} // namespace corvella
