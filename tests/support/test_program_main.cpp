// The program of one test area: every test class of the area is an entry here (entry/test_entry.h), and the
// first argument names the one to run, with Qt Test's own arguments after it:
//   corvella_tests_core_api tst_api_client [-o result.xml,xml] [testFunction[:dataTag]]
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace corvella::test {

using TestEntry = int (*)(int argc, char *argv[]);

namespace {

std::map<std::string, TestEntry> &entries()
{
    // Made on first use: the entries register themselves from other files' static initialisers.
    static std::map<std::string, TestEntry> all;
    return all;
}

} // namespace

bool registerTestEntry(const char *sourceFile, TestEntry entry)
{
    // The test's name is its file's: tst_api_client for .../tests/core/api/tst_api_client.cpp.
    std::string name(sourceFile);
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    const bool added = entries().try_emplace(name, entry).second;
    if (!added)
        std::fprintf(stderr, "Two tests of this program are named %s\n", name.c_str());
    return added;
}

} // namespace corvella::test

int main(int argc, char *argv[])
{
    const auto &entries = corvella::test::entries();
    const auto found = argc > 1 ? entries.find(argv[1]) : entries.end();
    if (found == entries.end()) {
        if (argc > 1)
            std::fprintf(stderr, "No test named %s in this program.\n", argv[1]);
        std::fprintf(stderr, "usage: %s TEST [Qt Test options]\ntests:\n", argc > 0 ? argv[0] : "program");
        for (const auto &[name, entry] : entries)
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // The test sees its own name as the program's, as when it was a program of its own: Qt derives the
    // application name from it, and with it the test's settings, caches and test-mode folders, which tests of
    // the same area running side by side must not share.
    std::vector<char *> arguments(argv + 1, argv + argc);
    arguments.push_back(nullptr);
    return found->second(argc - 1, arguments.data());
}
