/*
 * Gives QML the welcome texts and two settings. Text calls turn a feature index and a language
 * code into a feature and a catalogue, then pass both to the shared text functions, so no language
 * is stored here. Reduced motion and the language choice are forwarded to app-wide objects when
 * there are any; without them, reduced motion lives in a local flag and choosing a language does
 * nothing.
 */
#include "features/auth/qml/welcome_texts.h"

#include "core/l10n/app_localizations.h"
#include "core/motion/motion_preference.h"
#include "features/auth/proof_samples.h"
#include "features/auth/welcome_feature.h"
#include "domain/settings/providers/app_locale_notifier.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

const AppLocalizations &catalogue(const QString &languageCode)
{
    // Only "my" selects its own catalogue; any other code, including an empty one, gets English.
    return lookupAppLocalizations(languageCode == QLatin1String("my") ? languageCode : QStringLiteral("en"));
}

WelcomeFeature featureAt(int index)
{
    return welcomeFeatureFromIndex(index).value_or(WelcomeFeature::voice);
}

} // namespace

WelcomeTexts::WelcomeTexts(MotionPreference *motion, AppLocaleNotifier *locale, QObject *parent)
    : QObject(parent)
    , m_motion(motion)
    , m_locale(locale)
{
    // Passes on changes made anywhere in the app, so QML bindings to reduceMotion stay current.
    if (motion)
        connect(motion, &MotionPreference::reducedChanged, this, &WelcomeTexts::reduceMotionChanged);
}

WelcomeTexts *WelcomeTexts::create(QQmlEngine *engine, QJSEngine *)
{
    ProviderScope *scope = ProviderScope::ofEngine(engine);
    // An engine without a scope still gets a working object: texts are available and reduceMotion
    // uses the local flag.
    if (!scope)
        return new WelcomeTexts(nullptr, nullptr);
    return new WelcomeTexts(&scope->read(motionPreferenceProvider), &scope->read(appLocaleProvider));
}

QStringList WelcomeTexts::featureNames() const
{
    QStringList names;
    for (WelcomeFeature feature : kWelcomeFeatures)
        names.append(welcomeFeatureName(feature));
    return names;
}

bool WelcomeTexts::reduceMotion() const
{
    return m_motion ? m_motion->reduced() : m_fallbackReduce;
}

void WelcomeTexts::setReduceMotion(bool reduce)
{
    if (m_motion) {
        // No signal is emitted here, because the connection made in the constructor reports the
        // change.
        m_motion->setReduced(reduce);
        return;
    }
    if (m_fallbackReduce == reduce)
        return;
    m_fallbackReduce = reduce;
    emit reduceMotionChanged();
}

QString WelcomeTexts::chipLabel(int feature, const QString &languageCode) const
{
    return welcomeChipLabel(featureAt(feature), catalogue(languageCode));
}

QVariantMap WelcomeTexts::sample(int feature, const QString &languageCode) const
{
    // The keys below are the names QML reads, so renaming one breaks the views that use it.
    const ProofSample s = proofSample(featureAt(feature), catalogue(languageCode));
    return {
        {QStringLiteral("heardLabel"), s.heardLabel},
        {QStringLiteral("transcript"), s.transcript},
        {QStringLiteral("inputName"), s.inputName},
        {QStringLiteral("inputDetail"), s.inputDetail},
        {QStringLiteral("wroteLabel"), s.wroteLabel},
        {QStringLiteral("title"), s.title},
        {QStringLiteral("lines"), s.lines},
        {QStringLiteral("question"), s.question},
        {QStringLiteral("answerLabel"), s.answerLabel},
        {QStringLiteral("answer"), s.answer},
        {QStringLiteral("mapLabel"), s.mapLabel},
        {QStringLiteral("mapCentre"), s.mapCentre},
        {QStringLiteral("mapBranches"), s.mapBranches},
    };
}

QString WelcomeTexts::accessibleLabel(int feature, const QString &languageCode) const
{
    return proofAccessibleLabel(featureAt(feature), catalogue(languageCode));
}

QString WelcomeTexts::languageSegmentLabel(const QString &label, const QString &languageCode) const
{
    // Only the prefix is looked up by language; the label is appended just as it was passed.
    return catalogue(languageCode).text(QStringLiteral("App Language"), QStringLiteral("အက်ပ် ဘာသာစကား"), "welcome picture")
        + QStringLiteral(": ") + label;
}

bool WelcomeTexts::chooseLanguage(const QString &code, const QString &currentCode)
{
    // False covers both the language already in use and a missing notifier, so it does not tell
    // the caller which one applied.
    if (code == currentCode || !m_locale)
        return false;
    // Not awaited: the notifier switches the app at once and keeps the choice in the background.
    m_locale->choose(code);
    return true;
}

} // namespace corvella
