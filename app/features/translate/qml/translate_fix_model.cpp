/*
 * Keeps the languages a turn came with apart from the two currently chosen, and works out both
 * chip lists afresh from these on each read. Setting heardLang or toLang also overwrites the
 * matching choice, so the turn's languages have to be set before the user picks. Setters and picks
 * announce themselves through the one choicesChanged signal, because a single pick can alter both
 * lists and the changed flag.
 */
#include "translate_fix_model.h"

#include "core/l10n/app_localizations.h"
#include "domain/translate/models/translate_languages.h"

namespace corvella {

namespace {

// The first mention of a code fixes its place in the list; later duplicates and empty codes are
// dropped, so an unknown other language yields no chip.
void appendOnce(QStringList &codes, const QString &code)
{
    if (!code.isEmpty() && !codes.contains(code))
        codes << code;
}

QVariantMap translateChip(const QString &code, const QString &note, bool selected)
{
    return QVariantMap{{QStringLiteral("code"), code},
                       {QStringLiteral("label"), translateLangLabel(code)},
                       {QStringLiteral("note"), note},
                       {QStringLiteral("selected"), selected}};
}

} // namespace

TranslateFixModel::TranslateFixModel(QObject *parent)
    : QObject(parent)
{
}

// The turn's own languages start as the choices: setting them is opening the sheet for that turn.
void TranslateFixModel::setHeardLang(const QString &code)
{
    m_heardLang = code;
    m_heard = code;
    emit choicesChanged();
}

void TranslateFixModel::setMyLang(const QString &code)
{
    m_myLang = code;
    emit choicesChanged();
}

void TranslateFixModel::setTheirLang(const QString &code)
{
    m_theirLang = code;
    emit choicesChanged();
}

void TranslateFixModel::setToLang(const QString &code)
{
    m_toLang = code;
    m_to = code;
    emit choicesChanged();
}

QStringList TranslateFixModel::saidIn() const
{
    QStringList codes;
    appendOnce(codes, m_heardLang);
    appendOnce(codes, m_myLang);
    appendOnce(codes, m_theirLang);
    for (const QString &code : m_extra)
        appendOnce(codes, code);
    return codes;
}

QStringList TranslateFixModel::into() const
{
    QStringList codes;
    appendOnce(codes, m_myLang);
    appendOnce(codes, m_theirLang);
    appendOnce(codes, m_toLang);
    // Filters by the picked language, not the one the turn came with, so this list shifts with
    // each pickHeard(). With mine "en", theirs "th" and "th" picked as heard, only "en" is left.
    codes.removeAll(m_heard);
    return codes;
}

QVariantList TranslateFixModel::saidInChips() const
{
    QVariantList chips;
    // The "heard" note stays on the turn's original language, while the selection follows the
    // pick.
    for (const QString &code : saidIn())
        chips << translateChip(code, code == m_heardLang ? l10nText(QStringLiteral("heard"), QStringLiteral("ကြားတာ")) : QString(),
                               code == m_heard);
    return chips;
}

QVariantList TranslateFixModel::intoChips() const
{
    QVariantList chips;
    for (const QString &code : into()) {
        QString note;
        // A language that is both mine and theirs is noted as mine; an old target that is neither
        // gets no note.
        if (code == m_myLang)
            note = l10nText(QStringLiteral("for me"), QStringLiteral("ကိုယ့်အတွက်"));
        else if (code == m_theirLang)
            note = l10nText(QStringLiteral("for them"), QStringLiteral("သူတို့အတွက်"));
        chips << translateChip(code, note, code == m_to);
    }
    return chips;
}

void TranslateFixModel::pickHeard(const QString &code)
{
    m_heard = code;
    // A turn is never translated into the language it was said in.
    if (m_to == code) {
        // With mine "en", theirs "th" and a target of "en", picking "en" as heard moves the target
        // to "th"; picking "th" while the target is "th" moves it to "en".
        if (code == m_myLang)
            m_to = m_theirLang.isEmpty() ? m_toLang : m_theirLang;
        else
            m_to = m_myLang;
    }
    emit choicesChanged();
}

void TranslateFixModel::pickTo(const QString &code)
{
    m_to = code;
    emit choicesChanged();
}

void TranslateFixModel::addMore(const QString &code)
{
    if (code.isEmpty())
        return;
    // Checked against the whole list, not just the added codes, so answering with a language
    // already shown only selects it.
    if (!saidIn().contains(code))
        m_extra << code;
    pickHeard(code);
}

QVariantMap TranslateFixModel::result() const
{
    return QVariantMap{{QStringLiteral("heardLang"), m_heard}, {QStringLiteral("toLang"), m_to}};
}

} // namespace corvella
