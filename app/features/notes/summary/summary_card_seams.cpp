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

bool SummaryCardSeams::noteHasMap(const Note &) const
{
    return false;
}

void SummaryCardSeams::openMap(QObject *, const Note &) { }

QString SummaryCardSeams::aiActivityComponent() const
{
    return QString();
}

const Provider<SummaryCardSeams> summaryCardSeamsProvider{
    "summaryCardSeamsProvider", [](ProviderScope &) { return std::make_unique<SummaryCardSeams>(); }};

} // namespace corvella
