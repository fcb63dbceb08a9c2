#include "core/db/local_cache_db.h"
#include "local_cache_fixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace corvella;
using namespace corvella::test;

namespace {

const QString kUser = QStringLiteral("u1");

QJsonObject textNote(const QString &id, const QString &title, const QString &body = {},
                     const QString &userId = QStringLiteral("u1"))
{
    QJsonObject object = note(id, userId, QStringLiteral("2026-01-01T10:00:00Z"), title);
    object.insert(QStringLiteral("original_text"), body);
    return object;
}

// Notes of other words, so that the words under test are rare enough for the index to answer for them.
void addFiller(LocalCacheDb &db, const QString &userId = QStringLiteral("u1"))
{
    QJsonArray rows;
    for (int i = 0; i < 100; ++i)
        rows.append(textNote(QStringLiteral("filler%1").arg(i), QStringLiteral("qqqq"), {}, userId));
    QCoro::waitFor(db.upsertNotes(rows));
}

} // namespace

// The word index kept beside cached notes: every write of cached_notes brings it along, and it finds a note
// by any lower-cased field that holds a term of three or more characters.
class TestNoteSearchIndex : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_files.setUp(); }
    void cleanup() { m_files.tearDown(); }

    void findsTermsInEveryField_data();
    void findsTermsInEveryField();
    void followsUpdatesDeletesAndReplacement();
    void leavesOutTermsItCannotDecide();
    void keepsEachUserToTheirOwnNotes();
    void answersOnlyWhereItNarrows();

private:
    QStringList idsFor(LocalCacheDb &db, const QStringList &terms, const QString &user = QStringLiteral("u1"))
    {
        const std::optional<QStringList> found = QCoro::waitFor(db.noteIdsHoldingTerms(user, terms));
        if (!found)
            return {QStringLiteral("<none>")};
        QStringList sorted = *found;
        sorted.sort();
        return sorted;
    }

    LocalCacheFixture m_files;
};

void TestNoteSearchIndex::findsTermsInEveryField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("terms");
    QTest::addColumn<bool>("found");

    QTest::newRow("title, capitals") << "title" << "Budget Review" << QStringList{"budget", "review"} << true;
    QTest::newRow("summary") << "summary" << "The finance team" << QStringList{"finance"} << true;
    QTest::newRow("refined text") << "refined_text" << "concatenate" << QStringList{"cat"} << true;
    QTest::newRow("original text") << "original_text" << "Quoted \"word\" here" << QStringList{"\"word\""} << true;
    QTest::newRow("one term missing") << "title" << "Budget Review" << QStringList{"budget", "finance"} << false;
    QTest::newRow("Burmese") << "title" << "မြန်မာစာ" << QStringList{"မြန်မာ"} << true;
    QTest::newRow("Latin-1 capitals")
        << "title" << QString::fromUtf8("\xC3\x84rger \xC3\x9C" "BER")
        << QStringList{QString::fromUtf8("\xC3\xA4rger"), QString::fromUtf8("\xC3\xBC" "ber")} << true;
    QTest::newRow("dotted capital I lowered as the app does")
        << "title" << QString::fromUtf8("\xC4\xB0stanbul") << QStringList{QString::fromUtf8("\xC4\xB0stanbul").toLower().left(4)} << true;
    QTest::newRow("lone surrogate keeps the next word")
        << "title" << (QStringLiteral("ab") + QChar(0xD83D) + QStringLiteral("xyz")) << QStringList{"xyz"} << true;
    QTest::newRow("emoji") << "title" << QString::fromUtf8("go \xF0\x9F\x98\x80 now") << QStringList{
        QString::fromUtf8("\xF0\x9F\x98\x80 n")} << true;
}

void TestNoteSearchIndex::findsTermsInEveryField()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QStringList, terms);
    QFETCH(bool, found);

    auto db = m_files.openDb();
    addFiller(*db);
    QJsonObject row = textNote(QStringLiteral("n1"), QStringLiteral("x"));
    row.insert(field, text);
    QCoro::waitFor(db->upsertNotes(QJsonArray{row}));

    QCOMPARE(idsFor(*db, terms), found ? QStringList{"n1"} : QStringList{});
}

void TestNoteSearchIndex::followsUpdatesDeletesAndReplacement()
{
    auto db = m_files.openDb();
    addFiller(*db);
    // GIVEN three cached notes
    QCoro::waitFor(db->upsertNotes(QJsonArray{textNote("n1", "Alpha plan"), textNote("n2", "Alpha notes"),
                                              textNote("n3", "Gamma", "alpha in the body")}));
    QCOMPARE(idsFor(*db, {"alpha"}), QStringList({"n1", "n2", "n3"}));

    // WHEN one is rewritten, THEN its old words are gone and its new ones found
    QCoro::waitFor(db->upsertNotes(QJsonArray{textNote("n1", "Beta plan")}));
    QCOMPARE(idsFor(*db, {"alpha"}), QStringList({"n2", "n3"}));
    QCOMPARE(idsFor(*db, {"beta"}), QStringList({"n1"}));

    // WHEN one is written twice in one batch, THEN the later text wins
    QCoro::waitFor(db->upsertNotes(QJsonArray{textNote("n5", "Delta first"), textNote("n5", "Epsilon second")}));
    QCOMPARE(idsFor(*db, {"delta"}), QStringList());
    QCOMPARE(idsFor(*db, {"epsilon"}), QStringList({"n5"}));

    // WHEN one is deleted, THEN it is no longer found
    QCoro::waitFor(db->deleteNote(QStringLiteral("n2")));
    QCOMPARE(idsFor(*db, {"alpha"}), QStringList({"n3"}));

    // WHEN the user's notes are replaced keeping one, THEN dropped notes leave the index and new ones join it
    QSet<QString> keep{QStringLiteral("n1")};
    for (int i = 0; i < 100; ++i)
        keep.insert(QStringLiteral("filler%1").arg(i));
    QCoro::waitFor(db->replaceAllNotes(kUser, QJsonArray{textNote("n4", "Alpha again")}, keep));
    QCOMPARE(idsFor(*db, {"alpha"}), QStringList({"n4"}));
    QCOMPARE(idsFor(*db, {"plan"}), QStringList({"n1"}));

    // WHEN a replace writes a note back unchanged beside a new one, THEN both are found
    QCoro::waitFor(db->replaceAllNotes(kUser, QJsonArray{textNote("n4", "Alpha again"), textNote("n6", "Alpha later")},
                                       keep));
    QCOMPARE(idsFor(*db, {"alpha"}), QStringList({"n4", "n6"}));

    // WHEN everything is cleared, THEN nothing is found
    QCoro::waitFor(db->clearAll());
    QCOMPARE(idsFor(*db, {"alpha"}), QStringList());
}

void TestNoteSearchIndex::leavesOutTermsItCannotDecide()
{
    auto db = m_files.openDb();
    addFiller(*db);
    QCoro::waitFor(db->upsertNotes(QJsonArray{textNote("n1", "AI and ML"), textNote("n2", "Other")}));

    // Terms of fewer than three characters narrow nothing; with no other term there is no answer.
    QCOMPARE(idsFor(*db, {"ai", "ml"}), QStringList({"<none>"}));
    QCOMPARE(idsFor(*db, {"ai", "and"}), QStringList({"n1"}));
    // An emoji is two code units but one character.
    QCOMPARE(idsFor(*db, {QString::fromUtf8("\xF0\x9F\x98\x80x")}), QStringList({"<none>"}));
    QCOMPARE(idsFor(*db, {QStringLiteral("ab") + QChar(0xD83D)}), QStringList({"<none>"}));
}

void TestNoteSearchIndex::keepsEachUserToTheirOwnNotes()
{
    auto db = m_files.openDb();
    addFiller(*db);
    QCoro::waitFor(db->upsertNotes(QJsonArray{textNote("n1", "Shared words", {}, "u1"),
                                              textNote("n2", "Shared words", {}, "u2")}));

    QCOMPARE(idsFor(*db, {"shared"}, "u1"), QStringList({"n1"}));
    QCOMPARE(idsFor(*db, {"shared"}, "u2"), QStringList({"n2"}));
}

void TestNoteSearchIndex::answersOnlyWhereItNarrows()
{
    // Words in most notes walk long lists in the index and leave nearly every note: scanning is quicker.
    auto db = m_files.openDb();
    addFiller(*db);
    QCOMPARE(idsFor(*db, {"qqqq"}), QStringList({"<none>"}));
    // A term that only shares a trigram with the common word is still narrowed by its rare trigrams.
    QCoro::waitFor(db->upsertNotes(QJsonArray{textNote("n1", "qqqz")}));
    QCOMPARE(idsFor(*db, {"qqqz"}), QStringList({"n1"}));
    // A trigram no note has: the index answers at once that no note holds the term.
    QCOMPARE(idsFor(*db, {"qqqq", "xyz"}), QStringList());
}

QTEST_GUILESS_MAIN(TestNoteSearchIndex)
#include "tst_note_search_index.moc"
