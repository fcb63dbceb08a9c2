"""The start-up order's reading of profiles and page traces (tools/startup_layout/startup_order.py)."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools", "startup_layout"))
import startup_order  # noqa: E402

PAGE = startup_order.PAGE

# Two objects' functions and the cold parts valgrind names no object for, as callgrind writes them: names are
# given once, then referred to by number; "'2" marks a recursive call.
PROFILE = """events: Ir
ob=(1) /build/app/libcorvella_app.so
fn=(1) _ZN8corvella5startEv
0 10
fn=(2) _ZN8corvella7recurseEv'2
0 3
ob=(2) /build/host/corvella
fn=(3) _ZN8corvella4hostEv
0 4
ob=(3) ???
fn=(4) _ZN8corvella5startEv.cold
0 2
fn=(5) _ZN7QString6appendEv
0 1
ob=(1)
fn=(1)
0 5
ob=(4) /usr/lib/libQt6Core.so.6
fn=(6) _ZN8corvella5otherEv
0 7
"""


class FunctionsInProfile(unittest.TestCase):
    def ran(self, name):
        with tempfile.NamedTemporaryFile("w", suffix=".callgrind", delete=False) as profile:
            profile.write(PROFILE)
        self.addCleanup(os.unlink, profile.name)
        return startup_order.functions_in_profile(profile.name, name)

    def test_each_file_takes_its_own_functions_and_the_cold_parts(self):
        cases = {
            "libcorvella_app.so": {"_ZN8corvella5startEv", "_ZN8corvella7recurseEv", "_ZN8corvella5startEv.cold"},
            # The host's name is part of the library's path: only the file name decides.
            "corvella": {"_ZN8corvella4hostEv", "_ZN8corvella5startEv.cold"},
        }
        for name, expected in cases.items():
            with self.subTest(name):
                self.assertEqual(self.ran(name), expected)


class DataOrder(unittest.TestCase):
    RODATA = (0, 64 * PAGE)

    def order(self, symbols, reads):
        """`reads`: page -> (start, rank of the page's first read in that start)."""
        return startup_order.data_order(symbols, reads, self.RODATA)

    def test_objects_follow_the_first_read_of_their_pages_start_by_start(self):
        symbols = [(0, 100, "r", "a"), (PAGE, 100, "r", "b"), (2 * PAGE, 100, "r", "c"), (3 * PAGE, 100, "r", "d")]
        reads = {2: (0, 0), 0: (0, 1), 1: (1, 0)}
        self.assertEqual(self.order(symbols, reads), ["c", "a", "b"])

    def test_a_large_object_read_only_at_its_ends_comes_after_its_starts_other_objects(self):
        # "big" spans pages 1-4 and shares its first and last pages with "left" and "right", which were read;
        # "other" lies within page 6, read last. "signed_in" is read only by the second start.
        symbols = [(0, PAGE + 10, "r", "left"), (PAGE + 10, 3 * PAGE, "r", "big"),
                   (4 * PAGE + 20, 100, "r", "right"), (6 * PAGE, 100, "r", "other"), (8 * PAGE, 100, "r", "signed_in")]
        reads = {1: (0, 0), 4: (0, 1), 6: (0, 2), 8: (1, 0)}
        self.assertEqual(self.order(symbols, reads), ["left", "right", "other", "big", "signed_in"])

    def test_a_large_object_read_within_keeps_its_place(self):
        symbols = [(0, 10, "r", "first"), (PAGE, 3 * PAGE, "r", "big"), (5 * PAGE, 10, "r", "last")]
        reads = {0: (0, 0), 2: (0, 1), 5: (0, 2)}
        self.assertEqual(self.order(symbols, reads), ["first", "big", "last"])

    def test_code_and_data_outside_the_read_only_range_are_left_out(self):
        symbols = [(0, 10, "t", "code"), (PAGE, 10, "d", "inside"), (70 * PAGE, 10, "r", "outside")]
        reads = {0: (0, 0), 1: (0, 1), 70: (0, 2)}
        self.assertEqual(self.order(symbols, reads), ["inside"])


if __name__ == "__main__":
    unittest.main()
