#include "domain/referral/models/format_ks.h"

#include <QLocale>

namespace corvella {

QString formatKs(const AppLocalizations &, qint64 amount)
{
    // Amounts read alike in both languages, so the language is not asked.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(amount) + QStringLiteral(" Ks");
}

} // namespace corvella
