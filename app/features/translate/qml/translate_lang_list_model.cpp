/*
 * Keeps the picker's flat list of lines in step with its inputs. A setter stores a changed value
 * and runs rebuild(), which gets the codes of each section, lays them out as lines and hands them
 * to applyRows. A change of the app's language takes the same path, because titles and subtitles
 * are localized. Setting a value that is already there returns early, so a binding that evaluates
 * to the same value causes no rebuild.
 */
#include "translate_lang_list_model.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "domain/translate/models/translate_languages.h"
#include "translate_lang_choices.h"

namespace corvella {

namespace {

// The code stays empty, so two section lines differ by their titles.
TranslateLangLine translateSectionLine(const QString &title)
{
    TranslateLangLine line;
    line.kind = QStringLiteral("section");
    line.title = title;
    return line;
}

} // namespace

// The list is filled at once from the default inputs, so a view finds lines before a property has
// been set.
TranslateLangListModel::TranslateLangListModel(QObject *parent)
    : RowListModel(parent)
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &TranslateLangListModel::rebuild);
    rebuild();
}

void TranslateLangListModel::setCurrent(const QString &code)
{
    if (m_current == code)
        return;
    m_current = code;
    rebuild();
}

void TranslateLangListModel::setExclude(const QString &code)
{
    if (m_exclude == code)
        return;
    m_exclude = code;
    rebuild();
}

void TranslateLangListModel::setAllowAuto(bool allow)
{
    if (m_allowAuto == allow)
        return;
    m_allowAuto = allow;
    rebuild();
}

void TranslateLangListModel::setRecent(const QStringList &codes)
{
    if (m_recent == codes)
        return;
    m_recent = codes;
    rebuild();
}

void TranslateLangListModel::setFooter(const QString &footer)
{
    if (m_footer == footer)
        return;
    m_footer = footer;
    rebuild();
}

void TranslateLangListModel::setQuery(const QString &query)
{
    // Compared as typed: a trailing space rebuilds and notifies, although the sections come out
    // the same.
    if (m_query == query)
        return;
    m_query = query;
    rebuild();
}

TranslateLangLine TranslateLangListModel::languageLine(const QString &code) const
{
    TranslateLangLine line;
    line.kind = QStringLiteral("language");
    line.code = code;
    line.flag = translateFlag(code);
    line.title = translateNativeName(code);
    line.subtitle = translateLang(code).displayName();
    // With no current code set, no language is checked.
    line.checked = !m_current.isEmpty() && code == m_current;
    return line;
}

void TranslateLangListModel::rebuild()
{
    const TranslateLangSections found = translate_lang::sections(m_query, m_exclude, m_recent, m_allowAuto);
    QList<TranslateLangLine> lines;
    if (found.showAuto) {
        TranslateLangLine automatic;
        automatic.kind = QStringLiteral("auto");
        automatic.code = kTranslateAuto;
        automatic.title = l10nText(QStringLiteral("Auto (recommended)"), QStringLiteral("အလိုအလျောက် (အကြံပြု)"));
        automatic.subtitle = l10nText(QStringLiteral("Finds their language each time it hears it"),
                                      QStringLiteral("ကြားတိုင်း သူတို့ဘာသာစကားကို ရှာပေးပါတယ်"));
        automatic.checked = m_current == kTranslateAuto;
        lines << automatic;
    }
    // An empty section adds no title either, so a search without a match leaves just the footer,
    // if there is one. The lambda appends to lines, which makes the order of the calls below the
    // order on screen.
    const auto addSection = [&](const QStringList &codes, const QString &title) {
        if (codes.isEmpty())
            return;
        lines << translateSectionLine(title);
        for (const QString &code : codes)
            lines << languageLine(code);
    };
    addSection(found.recent, l10nText(QStringLiteral("Recent"), QStringLiteral("လတ်တလော")));
    addSection(found.featured, l10nText(QStringLiteral("FEATURED"), QStringLiteral("အထူးရွေးချယ်ထား")));
    addSection(found.all, l10nText(QStringLiteral("ALL LANGUAGES"), QStringLiteral("ဘာသာစကား အားလုံး")));
    if (!m_footer.isEmpty()) {
        TranslateLangLine footer;
        footer.kind = QStringLiteral("footer");
        footer.title = m_footer;
        lines << footer;
    }
    // Two kinds of sameness go in: identity by kind, code and title, and equality of the whole
    // line. Moving the check mark from one language to another changes the second but not the
    // first, so the line still counts as the same one.
    applyRows(
        std::move(lines),
        [](const TranslateLangLine &a, const TranslateLangLine &b) { return a.kind == b.kind && a.code == b.code && a.title == b.title; },
        [](const TranslateLangLine &a, const TranslateLangLine &b) { return a == b; });
    // The six properties share this signal, so a change of one makes QML read all of them again.
    // It comes after the rows are applied, so a handler finds the new list.
    emit inputsChanged();
}

QVariant TranslateLangListModel::data(const QModelIndex &index, int role) const
{
    // An invalid index or one past the end gives an empty value, as an unknown role does below.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TranslateLangLine &line = rows().at(index.row());
    switch (role) {
    case KindRole: return line.kind;
    case CodeRole: return line.code;
    case FlagRole: return line.flag;
    case TitleRole: return line.title;
    case SubtitleRole: return line.subtitle;
    case CheckedRole: return line.checked;
    default: return {};
    }
}

QHash<int, QByteArray> TranslateLangListModel::roleNames() const
{
    // Delegates bind to these names, so a renamed role has to be renamed in the QML as well.
    return {{KindRole, "kind"}, {CodeRole, "code"}, {FlagRole, "flag"}, {TitleRole, "title"}, {SubtitleRole, "subtitle"},
            {CheckedRole, "checked"}};
}

} // namespace corvella
