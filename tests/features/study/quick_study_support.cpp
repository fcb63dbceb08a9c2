#include "core/l10n/current_app_locale.h"

#include <QCoreApplication>
#include <QObject>
#include <QQmlEngine>

// Test support for the study tiles: the app's language, which the tiles' texts follow.
namespace {

class StudyTestSupport : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void useLanguage(const QString &code) { corvella::setCurrentAppLocale(code); }
};

void installStudyTestSupport()
{
    qmlRegisterSingletonInstance("StudyTestSupport", 1, 0, "StudySupport", new StudyTestSupport);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installStudyTestSupport)

#include "quick_study_support.moc"
