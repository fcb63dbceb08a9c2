/*
 * Checks how a vocabulary term is read from a JSON row, written back out, and found by the search.
 * The read tests hand rows to VocabularyTerm::fromJson and look at defaults, loosely typed values
 * and refused ids. The round trip feeds toJson back into fromJson. The search tests run
 * filterVocabulary over the fixed list from terms(), so their expected results depend on its
 * texts, variants and order.
 */
#include "domain/vocabulary/data/vocabulary_repository.h"
#include "domain/vocabulary/models/vocabulary_term.h"

#include <QJsonArray>
#include <QtTest>

using namespace corvella;

// A saved term as read from its row and kept in the cache, and the search over saved terms.
class TstVocabularyTerm : public QObject
{
    Q_OBJECT
private slots:
    void missingColumnsTakeTheirDefaults()
    {
        // A null seen_count has to read like an absent one, giving 1 and not 0.
        const VocabularyTerm term = VocabularyTerm::fromJson(QJsonObject{{"id", "t1"}, {"seen_count", QJsonValue::Null}});
        QCOMPARE(term.id, QStringLiteral("t1"));
        QCOMPARE(term.term, QString());
        QCOMPARE(term.variants, QStringList());
        QCOMPARE(term.status, QStringLiteral("learning"));
        QCOMPARE(term.source, QStringLiteral("fix"));
        QCOMPARE(term.seenCount, 1);
        QVERIFY(!term.userId && !term.noteId && !term.lastSeenAt && !term.cleanedAt && !term.cleanMeta);
        QVERIFY(!term.isManual());
    }

    void readsEveryColumn()
    {
        const QJsonObject row{{"id", "t2"}, {"term", "Acme"}, {"variants", QJsonArray{"Akme", 7, QJsonValue::Null}},
                              {"status", "active"}, {"source", "manual"}, {"seen_count", 3.9},
                              {"user_id", "u1"}, {"note_id", "n1"}, {"last_seen_at", "2026-01-02T03:04:05Z"},
                              {"cleaned_at", "2026-01-02T03:04:06Z"}, {"clean_meta", QJsonObject{{"method", "user_add"}}}};
        const VocabularyTerm term = VocabularyTerm::fromJson(row);
        // Entries that are not text are kept as text, not dropped: the number 7 becomes "7" and a
        // JSON null becomes "null".
        QCOMPARE(term.variants, (QStringList{"Akme", "7", "null"}));
        // The fraction is cut off, not rounded: 3.9 reads as 3.
        QCOMPARE(term.seenCount, 3);
        QVERIFY(term.isManual());
        QCOMPARE(term.noteId.value_or(QString()), QStringLiteral("n1"));
        QCOMPARE(term.cleanMeta.value_or(QJsonObject()).value("method").toString(), QStringLiteral("user_add"));
    }

    void theCachedFormReadsBackUnchanged()
    {
        VocabularyTerm term;
        term.id = QStringLiteral("t3");
        term.term = QStringLiteral("Mandalay");
        term.variants = {QStringLiteral("mandalay")};
        term.noteId = QStringLiteral("n1");
        const QJsonObject json = term.toJson();
        // All eleven columns are written, the unset ones as null, so fromJson must turn those
        // nulls back into unset values for the comparison below to hold.
        QCOMPARE(json.size(), 11);
        QVERIFY(json.value("user_id").isNull());
        QVERIFY(json.value("clean_meta").isNull());
        QCOMPARE(VocabularyTerm::fromJson(json), term);
    }

    void aRowWithoutATextIdIsRefused_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::newRow("missing") << QJsonObject{{"term", "Acme"}};
        // A numeric id is refused, not turned into "5", although a number among the variants is
        // converted.
        QTest::newRow("a number") << QJsonObject{{"id", 5}, {"term", "Acme"}};
    }
    void aRowWithoutATextIdIsRefused()
    {
        QFETCH(QJsonObject, row);
        QVERIFY_THROWS_EXCEPTION(VocabularyTermError, VocabularyTerm::fromJson(row));
    }

    void filterMatchesTermsAndVariants_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("kept");
        // The query is trimmed and compared without regard to case, so "  mAnDa " finds Mandalay.
        QTest::newRow("mixed case, padded") << "  mAnDa " << QStringList{"Mandalay"};
        // "akme" occurs only among the variants of Acme, so this row fails if the search looks at
        // the term text alone.
        QTest::newRow("a variant") << "akme" << QStringList{"Acme"};
        QTest::newRow("part of several") << "a" << QStringList{"Mandalay", "Acme", "Bagan"};
        QTest::newRow("nothing") << "zz" << QStringList{};
    }
    void filterMatchesTermsAndVariants()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, kept);
        QStringList found;
        for (const VocabularyTerm &term : filterVocabulary(terms(), query))
            found.append(term.term);
        // Comparing whole lists also checks that matches keep the order of the input.
        QCOMPARE(found, kept);
    }

    void aBlankQueryKeepsTheList()
    {
        const QList<VocabularyTerm> all = terms();
        QCOMPARE(filterVocabulary(all, QString()), all);
        QCOMPARE(filterVocabulary(all, QStringLiteral("   ")), all);
    }

private:
    static QList<VocabularyTerm> terms()
    {
        QList<VocabularyTerm> list;
        for (const auto &[text, variants] : {std::pair{"Mandalay", QStringList{"mandalay"}},
                                             std::pair{"Acme", QStringList{"Akme"}},
                                             std::pair{"Bagan", QStringList{}}}) {
            VocabularyTerm term;
            // The id is the lower-case text, so the texts must differ by more than case to keep
            // ids distinct.
            term.id = QString::fromLatin1(text).toLower();
            term.term = QString::fromLatin1(text);
            term.variants = variants;
            list.append(term);
        }
        return list;
    }
};

QTEST_GUILESS_MAIN(TstVocabularyTerm)
#include "tst_vocabulary_term.moc"
