/*
 * Checks three free helpers with data tables: which variants are shown beside a term, whether a
 * term looks like an everyday word, and how a refused add is turned into text. Each _data slot
 * fills the rows that the slot of the same name fetches by column name, so the column names in
 * both must match.
 */
#include "domain/vocabulary/models/vocabulary_add_error.h"
#include "domain/vocabulary/models/vocabulary_term_rules.h"

#include <QtTest>

using namespace corvella;

// How a saved term reads in the list: the spellings shown under it, the warning for everyday words, and the
// text forms of a refused add that the log carries.
class TstVocabularyTermRules : public QObject
{
    Q_OBJECT
private slots:
    void shownVariants_data();
    void shownVariants();
    void looksTooCommon_data();
    void looksTooCommon();
    void addErrorTexts_data();
    void addErrorTexts();
};

void TstVocabularyTermRules::shownVariants_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<QStringList>("variants");
    QTest::addColumn<QStringList>("shown");

    // The comparison with the term respects case: "Mandalay" is dropped twice, while "mandalay"
    // counts as a different spelling and stays.
    QTest::newRow("blank and copies of the term dropped, case kept")
        << "Mandalay" << QStringList{"Mandalay", " ", "mandalay", "Mandalay"} << QStringList{"mandalay"};
    QTest::newRow("all blank") << "Yangon" << QStringList{"", "  ", "\t"} << QStringList{};
    QTest::newRow("all the term") << "Yangon" << QStringList{"Yangon", "Yangon"} << QStringList{};
    QTest::newRow("repeats kept once, stored order")
        << "Acme" << QStringList{"Akme", "Acmy", "Akme"} << QStringList{"Akme", "Acmy"};
    // Blank entries are recognised despite their spaces, but the comparison with the term does not
    // trim, so " Acme " differs from "Acme" and keeps its padding.
    QTest::newRow("padded variant kept as stored")
        << "Acme" << QStringList{" Acme ", "Acme"} << QStringList{" Acme "};
    QTest::newRow("none") << "Acme" << QStringList{} << QStringList{};
}

void TstVocabularyTermRules::shownVariants()
{
    QFETCH(QString, term);
    QFETCH(QStringList, variants);
    QFETCH(QStringList, shown);
    // The corvella:: prefix is needed because this slot has the same name and would hide the free
    // function inside the class.
    QCOMPARE(corvella::shownVariants(term, variants), shown);
}

void TstVocabularyTermRules::looksTooCommon_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<bool>("common");

    QTest::newRow("ok") << "ok" << true;
    QTest::newRow("gpu") << "gpu" << true;
    QTest::newRow("uh") << "uh" << true;
    QTest::newRow("the") << "the" << true;
    // Padding does not count towards the length: "  acme " is four letters and still common, while
    // "paris" with five is not.
    QTest::newRow("four letters padded") << "  acme " << true;
    QTest::newRow("OK") << "OK" << false;
    // One capital is enough to make a term not common.
    QTest::newRow("Gpu") << "Gpu" << false;
    QTest::newRow("paris, five letters") << "paris" << false;
    // Four letters long, yet not common because é lies outside a to z; the digit in "a1" and the
    // inner space in "a b" rule those out as well.
    QTest::newRow("café") << QStringLiteral("café") << false;
    QTest::newRow("TV") << "TV" << false;
    QTest::newRow("a1") << "a1" << false;
    QTest::newRow("Burmese") << QStringLiteral("မန္တလေး") << false;
    QTest::newRow("blank") << "   " << false;
    QTest::newRow("two words") << "a b" << false;
}

void TstVocabularyTermRules::looksTooCommon()
{
    QFETCH(QString, term);
    QFETCH(bool, common);
    QCOMPARE(corvella::looksTooCommon(term), common);
}

void TstVocabularyTermRules::addErrorTexts_data()
{
    QTest::addColumn<VocabularyAddError>("error");
    QTest::addColumn<QString>("name");

    QTest::newRow("tooLong") << VocabularyAddError::tooLong << "tooLong";
    QTest::newRow("failed") << VocabularyAddError::failed << "failed";
    QTest::newRow("duplicate") << VocabularyAddError::duplicate << "duplicate";
    QTest::newRow("capReached") << VocabularyAddError::capReached << "capReached";
}

void TstVocabularyTermRules::addErrorTexts()
{
    QFETCH(VocabularyAddError, error);
    QFETCH(QString, name);
    QCOMPARE(vocabularyAddErrorText(error), "VocabularyAddError." + name);
    const VocabularyAddException exception(error);
    QCOMPARE(exception.error(), error);
    QCOMPARE(exception.toString(), "VocabularyAddException(VocabularyAddError." + name + ")");
    // what() has to give the same text as toString(), for example
    // "VocabularyAddException(VocabularyAddError.tooLong)", so code that catches only
    // std::exception still gets the error name.
    QCOMPARE(QString::fromUtf8(exception.what()), exception.toString());
}

QTEST_GUILESS_MAIN(TstVocabularyTermRules)
#include "tst_vocabulary_term_rules.moc"
