#include "core/state/async_value.h"

#include <QTest>

#include <stdexcept>

using namespace corvella;

Q_DECLARE_METATYPE(corvella::LoadStatus)

namespace {

using Value = AsyncValue<int>;

Value stateNamed(const QString &name)
{
    if (name == QLatin1String("loading, no value"))
        return Value{};
    if (name == QLatin1String("data"))
        return Value::data(7);
    if (name == QLatin1String("failed, no value"))
        return Value{}.failed(std::make_exception_ptr(std::runtime_error("first")));
    // A refresh that failed after data had been shown.
    return Value::data(7).failed(std::make_exception_ptr(std::runtime_error("first")));
}

} // namespace

// What a value keeps when it loads again or fails: the last value always, the failure only while failed.
class TestAsyncValue : public QObject
{
    Q_OBJECT

private slots:
    void transitions_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("step"); // "reload" or "fail"
        QTest::addColumn<LoadStatus>("status");
        QTest::addColumn<bool>("hasValue");

        for (const QString from : {"loading, no value", "data", "failed, no value", "failed, holding data"}) {
            const bool held = from == QLatin1String("data") || from == QLatin1String("failed, holding data");
            QTest::addRow("%s, then reload", qPrintable(from)) << from << "reload" << LoadStatus::loading << held;
            QTest::addRow("%s, then fail", qPrintable(from)) << from << "fail" << LoadStatus::error << held;
        }
    }
    void transitions()
    {
        QFETCH(QString, from);
        QFETCH(QString, step);
        QFETCH(LoadStatus, status);
        QFETCH(bool, hasValue);

        const Value before = stateNamed(from);
        const std::exception_ptr failure = std::make_exception_ptr(std::runtime_error("second"));
        const Value after = step == QLatin1String("reload") ? before.reloading() : before.failed(failure);

        QCOMPARE(after.status, status);
        QCOMPARE(after.hasValue(), hasValue);
        if (hasValue)
            QCOMPARE(*after.value, 7);
        if (status == LoadStatus::error) {
            // The failure kept is the latest, with its type, so that a view can tell transient failures apart.
            QVERIFY(after.hasError());
            QCOMPARE(after.error, failure);
        } else {
            QVERIFY(!after.error);
        }
    }

    void dataForgetsAnEarlierFailure()
    {
        const Value value = Value::data(3);
        QCOMPARE(value.status, LoadStatus::data);
        QVERIFY(!value.error);
        QVERIFY(!value.isLoading());
        QVERIFY(!value.hasError());
    }
};

QTEST_GUILESS_MAIN(TestAsyncValue)
#include "tst_async_value.moc"
