// Qt Test's entry point, as an entry of the area's test program (see test_program_main.cpp) instead of main().
// Read after Qt's own definitions through the QTest and QtTest headers beside this one, which only the tests
// built into an area's program see; the body is Qt's own. The entry is named after the test's file (its name
// without folder and extension), which is the test's name; the area's tests are compiled in batches, so the
// entry's own names carry a number unique within the batch.
#pragma once

namespace corvella::test {

using TestEntry = int (*)(int argc, char *argv[]);

// Adds ENTRY to the program's tests under the name of the file SOURCE_FILE; runs while the program loads.
bool registerTestEntry(const char *sourceFile, TestEntry entry);

} // namespace corvella::test

#define CORVELLA_TEST_ENTRY_JOIN(a, b) a##b
#define CORVELLA_TEST_ENTRY_NAME(base, id) CORVELLA_TEST_ENTRY_JOIN(base, id)
#define CORVELLA_TEST_ENTRY(id, TestObject, ...) \
    static int CORVELLA_TEST_ENTRY_NAME(corvellaTestEntry, id)(int argc, char *argv[]) \
    { \
        TESTLIB_SELFCOVERAGE_START(#TestObject) \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>(); \
        __VA_ARGS__ \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    } \
    [[maybe_unused]] static const bool CORVELLA_TEST_ENTRY_NAME(corvellaTestRegistered, id) = \
        corvella::test::registerTestEntry(__FILE__, &CORVELLA_TEST_ENTRY_NAME(corvellaTestEntry, id));

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...) CORVELLA_TEST_ENTRY(__COUNTER__, TestObject, __VA_ARGS__)
