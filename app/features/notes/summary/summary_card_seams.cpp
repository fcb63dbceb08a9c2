#include "features/notes/summary/summary_card_seams.h"

namespace corvella {

bool SummaryCardSeams::canShareMinutes(const Note &note) const
{
    return m_minutesPreview.canShare && m_minutesPreview.canShare(note);
}

void SummaryCardSeams::showMinutesPreview(QObject *context, const Note &note, const QString &source)
{
    if (m_minutesPreview.show)
        m_minutesPreview.show(context, note, source);
}

QString SummaryCardSeams::aiActivityComponent() const
{
    // The note page's own block of the note's chats, drafts and practice sets.
    return QStringLiteral("qrc:/qt/qml/Corvella/NoteAiActivity/NoteAiActivity.qml");
}

const Provider<SummaryCardSeams> summaryCardSeamsProvider{
    "summaryCardSeamsProvider", [](ProviderScope &) { return std::make_unique<SummaryCardSeams>(); }};

} // namespace corvella
