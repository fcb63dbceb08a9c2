#include "main/study_parts_install.h"

#include "features/notes/ai_column/note_chat_opening.h"
#include "features/study/practice_sheet_body.h"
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

// The practice sheet runs the set: flashcards with their missed-card memory, or the quiz, and new sets.
class PracticeRunsBody final : public PracticeSheetBody
{
public:
    QString component() const override { return QStringLiteral("qrc:/qt/qml/Corvella/Study/PracticeBody.qml"); }
};

} // namespace

void installStudyParts(ProviderScope &scope)
{
    scope.overrideWith(practiceSheetColumnProvider, [](ProviderScope &) -> std::unique_ptr<PracticeSheetColumn> {
        return std::make_unique<NotePageStudyColumn>();
    });
    scope.overrideWith(practiceSheetBodyProvider, [](ProviderScope &) -> std::unique_ptr<PracticeSheetBody> {
        return std::make_unique<PracticeRunsBody>();
    });
}

} // namespace corvella
