// Qt Test's entry point, as an entry of the area's test program (see test_program_main.cpp) instead of main().
// Read after Qt's own definitions through the QTest and QtTest headers beside this one, which only the tests
// built into an area's program see; the body is Qt's own, under a name of the test's file alone.
#pragma once

namespace corvella::test {

using TestEntry = int (*)(int argc, char *argv[]);

// Adds ENTRY to the program's tests under NAME; runs while the program loads.
bool registerTestEntry(const char *name, TestEntry entry);

} // namespace corvella::test

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...) \
    static int corvellaTestEntry(int argc, char *argv[]) \
    { \
        TESTLIB_SELFCOVERAGE_START(#TestObject) \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>(); \
        __VA_ARGS__ \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    } \
    [[maybe_unused]] static const bool corvellaTestRegistered = \
        corvella::test::registerTestEntry(CORVELLA_TEST_NAME, &corvellaTestEntry);
