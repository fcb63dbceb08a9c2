#include "await_task.h"
#include "core/l10n/app_localizations.h"
#include "domain/notes/versions/note_versions.h"

#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

Note note(const QString &refined)
{
    NoteFields fields;
    fields.id = QStringLiteral("n1");
    fields.userId = QStringLiteral("u1");
    fields.refinedText = refined;
    fields.language = QString();
    fields.styleId = QStringLiteral("s-now");
    return Note(std::move(fields));
}

struct Calls
{
    QStringList made;
    QList<QJsonObject> versions;
    QList<QJsonObject> updates;
    bool updateFails = false;

    NoteVersionRestoreServices services()
    {
        NoteVersionRestoreServices services;
        services.insertVersion = [this](QJsonObject row) -> QCoro::Task<> {
            made.append(QStringLiteral("version"));
            versions.append(row);
            co_return;
        };
        services.updateColumns = [this](QString, QJsonObject columns) -> QCoro::Task<std::optional<Note>> {
            made.append(QStringLiteral("update"));
            if (updateFails)
                throw std::runtime_error("refused");
            updates.append(columns);
            co_return std::nullopt;
        };
        services.track = [this](QString name, QVariantMap) { made.append(name); };
        services.refreshOne = [this](QString) -> QCoro::Task<> {
            made.append(QStringLiteral("refresh"));
            co_return;
        };
        services.reloadVersions = [this](QString) { made.append(QStringLiteral("reload")); };
        return services;
    }
};

const QJsonObject kVersion{{"id", "v1"}, {"refined_text", "earlier"}, {"language", "my"}, {"style_id", "s-old"},
                           {"created_at", "2026-03-05T13:27:05Z"}};

} // namespace

class TestNoteVersions : public QObject
{
    Q_OBJECT

private slots:
    void restoreKeepsTheCurrentTextFirst()
    {
        Calls calls;
        awaitTask(restoreNoteVersion(calls.services(), note(QStringLiteral("current")), kVersion));
        QCOMPARE(calls.made, (QStringList{"version", "update", "note_version_restored", "refresh", "reload"}));
        // An empty language is kept as "NONE".
        QCOMPARE(calls.versions.first(), (QJsonObject{{"note_id", "n1"}, {"refined_text", "current"}, {"language", "NONE"},
                                                     {"style_id", "s-now"}, {"style_name", QJsonValue()}}));
        // A value the version lacks is written as none.
        QCOMPARE(calls.updates.first(), (QJsonObject{{"refined_text", "earlier"}, {"language", "my"}, {"style_id", "s-old"},
                                                    {"style_name", QJsonValue()}}));
    }

    void aBlankCurrentTextIsNotKept()
    {
        Calls calls;
        awaitTask(restoreNoteVersion(calls.services(), note(QStringLiteral(" \n")), kVersion));
        QCOMPARE(calls.made.first(), QStringLiteral("update"));
        QVERIFY(calls.versions.isEmpty());
    }

    void aFailedUpdateKeepsTheExtraVersionAndStops()
    {
        Calls calls;
        calls.updateFails = true;
        bool failed = false;
        try {
            awaitTask(restoreNoteVersion(calls.services(), note(QStringLiteral("current")), kVersion));
        } catch (const std::exception &) {
            failed = true;
        }
        QVERIFY(failed);
        QCOMPARE(calls.made, (QStringList{"version", "update"}));
        QCOMPARE(calls.versions.size(), 1);
    }

    void titleAndDate_data()
    {
        QTest::addColumn<QJsonObject>("version");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("dated");
        QTest::newRow("style name trimmed") << QJsonObject{{"style_name", "  Formal "}, {"created_at", "2026-03-05T13:27:05Z"}}
                                            << "Formal" << true;
        QTest::newRow("blank style name") << QJsonObject{{"style_name", "  "}, {"created_at", "2026-03-05T13:27:05Z"}}
                                          << "Earlier version" << true;
        QTest::newRow("no style name, unparsable time") << QJsonObject{{"created_at", "yesterday"}} << "Earlier version" << false;
        QTest::newRow("no time") << QJsonObject{{"style_name", QJsonValue()}} << "Earlier version" << false;
    }
    void titleAndDate()
    {
        QFETCH(QJsonObject, version);
        QFETCH(QString, title);
        QFETCH(bool, dated);
        const AppLocalizations &en = lookupAppLocalizations(QStringLiteral("en"));
        QCOMPARE(versionTitle(en, version), title);
        const QString when = formatWhen(en, version, QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
        QCOMPARE(!when.isEmpty(), dated);
        if (dated)
            QVERIFY2(when.contains(QStringLiteral("Mar 5")), qPrintable(when));
    }

    void theCountTitleIsTheSameInBothLanguagesButItsWords()
    {
        QCOMPARE(versionHistoryTitle(lookupAppLocalizations(QStringLiteral("en")), 1), QStringLiteral("Version history (1)"));
        QCOMPARE(versionHistoryTitle(lookupAppLocalizations(QStringLiteral("my")), 20),
                 QString::fromUtf8("ဗားရှင်းမှတ်တမ်း (20)"));
    }
};

QTEST_GUILESS_MAIN(TestNoteVersions)
#include "tst_note_versions.moc"
