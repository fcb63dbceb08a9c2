/*
 * Checks how an earlier version of a note is restored, and how versions are titled and dated. The
 * restore gets its effects through a steps object; the one used here writes each step's name into
 * a shared Calls record, so a test can compare the exact order as well as the rows written.
 * Keeping the current text comes before the update that overwrites it, and a failing update ends
 * the sequence. The title and date tests call plain formatting functions and need no record.
 */
#include "await_task.h"
#include "core/l10n/app_localizations.h"
#include "domain/notes/versions/note_versions.h"

#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

// Builds the note as it stands before the restore; only its refined text differs between tests.
// The style id "s-now" is told apart from the version's "s-old" in the written rows.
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

// The record outlives the steps that write to it: services() gives the steps away to the restore,
// while the test keeps this object and reads it afterwards. The steps hold a reference to it, so
// it must stay in place until the restore has ended.
struct Calls
{
    // Step names in the order they were called; a tracked event is entered under its own name.
    QStringList made;
    QList<QJsonObject> versions;
    QList<QJsonObject> updates;
    bool updateFails = false;

    // The restore's steps, each recorded here.
    class Steps : public NoteVersionRestoreSteps
    {
    public:
        explicit Steps(Calls &calls)
            : m_calls(calls)
        {
        }
        QCoro::Task<> insertVersion(QJsonObject row) override
        {
            m_calls.made.append(QStringLiteral("version"));
            m_calls.versions.append(row);
            co_return;
        }
        QCoro::Task<std::optional<Note>> updateColumns(QString, QJsonObject columns) override
        {
            // Noted before the possible throw, so a refused update still shows up in made but
            // leaves nothing in updates.
            m_calls.made.append(QStringLiteral("update"));
            if (m_calls.updateFails)
                throw std::runtime_error("refused");
            m_calls.updates.append(columns);
            // No note is handed back, and the restore still goes on to track, refresh and reload,
            // as the first test's expected list shows.
            co_return std::nullopt;
        }
        void track(QString name, QVariantMap) override { m_calls.made.append(name); }
        QCoro::Task<> refreshOne(QString) override
        {
            m_calls.made.append(QStringLiteral("refresh"));
            co_return;
        }
        void reloadVersions(QString) override { m_calls.made.append(QStringLiteral("reload")); }

    private:
        Calls &m_calls;
    };

    std::unique_ptr<NoteVersionRestoreSteps> services() { return std::make_unique<Steps>(*this); }
};

// There is no style_name here, which is what makes the restore write that column as JSON null.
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
        // A space and a line break count as blank, so the insert is skipped and the update becomes
        // the first step.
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
            // The exception thrown inside the update step passes through the restore and out of
            // awaitTask to the catch below.
            awaitTask(restoreNoteVersion(calls.services(), note(QStringLiteral("current")), kVersion));
        } catch (const std::exception &) {
            failed = true;
        }
        QVERIFY(failed);
        // Nothing is tracked, refreshed or reloaded after the failure, and the version row
        // inserted before it is not taken back.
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
        // An unreadable time gives an empty date text instead of an error, the same as a missing
        // one; the title does not depend on it.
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
        // The present moment is passed in as a fixed 1 June 2026, so the text does not change with
        // the day the test runs.
        const QString when = formatWhen(en, version, QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
        QCOMPARE(!when.isEmpty(), dated);
        if (dated)
            QVERIFY2(when.contains(QStringLiteral("Mar 5")), qPrintable(when));
    }

    void theCountTitleIsTheSameInBothLanguagesButItsWords()
    {
        QCOMPARE(versionHistoryTitle(lookupAppLocalizations(QStringLiteral("en")), 1), QStringLiteral("Version history (1)"));
        // The digits stay Western in the Burmese title too: 20 is shown as "(20)".
        QCOMPARE(versionHistoryTitle(lookupAppLocalizations(QStringLiteral("my")), 20),
                 QString::fromUtf8("ဗားရှင်းမှတ်တမ်း (20)"));
    }
};

QTEST_GUILESS_MAIN(TestNoteVersions)
#include "tst_note_versions.moc"
