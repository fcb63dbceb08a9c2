#include "features/notes/summary/summary_card_seams.h"

namespace corvella {

bool SummaryCardSeams::canShareMinutes(const Note &) const
{
    return false;
}

void SummaryCardSeams::showMinutesPreview(QObject *, const Note &, const QString &) { }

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
