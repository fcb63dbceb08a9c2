/*
 * Builds the notice's count sentence in English and Burmese. Only the English wording changes with
 * the number, so 1 has its own branch while 0 gives "0 changes couldn’t be applied".
 */
#include "features/notes/dropped_edits/dropped_edit_texts.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

QString droppedEditCountText(const AppLocalizations &l10n, int count)
{
    if (count == 1)
        return l10n.text(QStringLiteral("1 change couldn’t be applied"),
                         QStringLiteral("ပြင်ဆင်ချက် 1 ခု ထည့်လို့ မရခဲ့ပါ"));
    const QString n = QString::number(count);
    return l10n.text(n + QStringLiteral(" changes couldn’t be applied"),
                     QStringLiteral("ပြင်ဆင်ချက် ") + n + QStringLiteral(" ခု ထည့်လို့ မရခဲ့ပါ"));
}

} // namespace corvella
