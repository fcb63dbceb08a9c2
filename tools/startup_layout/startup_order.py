#!/usr/bin/env python3
"""Writes the linker's symbol order for the app library or the host program from what its starts read.

    startup_order.py LIBRARY --callgrind FILE... --pages FILE... > ORDER

LIBRARY is the app library (or the host program) the traces were taken of. The callgrind files (valgrind
--tool=callgrind --demangle=no) name the functions a start ran; the page files (page_touch_tracer.c) give the
library's read-only pages a start read, in the order of their first access. The order lists the functions that ran, then
every read-only data object on a page that was read, in the order its first page was read (an object of more
than two pages that was read only at its ends after the rest of its start's): the linker puts their sections
first, so what a start reads lies together.

Each kind of file is taken in the order given, one start after another: what the first start needs comes first,
then what each later start adds. A start that needs less (signed out, before one signed in) then finds what it
reads together, instead of spread through what only the later starts read.
"""
import argparse
import re
import subprocess
import sys

PAGE = 4096
DATA_TYPES = set("rRdDvV")
CODE_TYPES = set("tTwW")


def library_symbols(library):
    """(address, size, type, name) of every defined symbol with a size, from nm."""
    out = subprocess.run(["nm", "-S", "--defined-only", library], check=True, capture_output=True, text=True).stdout
    symbols = []
    for line in out.splitlines():
        parts = line.split(maxsplit=3)
        if len(parts) == 4 and int(parts[1], 16) > 0:
            symbols.append((int(parts[0], 16), int(parts[1], 16), parts[2], parts[3]))
    return symbols


def read_only_data_range(library):
    """(start, end) of the library's .rodata: the data a start reads there can be moved together. Data that
    relocations write (.data.rel.ro) is resident whole anyway."""
    out = subprocess.run(["readelf", "-SW", library], check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        match = re.match(r"\s*\[\s*\d+\]\s+\.rodata\s+\S+\s+([0-9a-f]+)\s+[0-9a-f]+\s+([0-9a-f]+)", line)
        if match:
            start = int(match.group(1), 16)
            return start, start + int(match.group(2), 16)
    sys.exit("startup_order.py: %s has no .rodata" % library)


def functions_in_profile(path, library_name):
    """Names of the library's functions with a cost in one callgrind file."""
    ran = set()
    objects, functions = {}, {}
    current, current_object = None, ""
    with open(path, errors="replace") as profile:
        for line in profile:
            match = re.match(r"(c?ob|c?fn)=\((\d+)\)(?: (.*))?$", line.rstrip("\n"))
            if match:
                kind, number, name = match.groups()
                table = objects if kind.endswith("ob") else functions
                if name is not None:
                    table[number] = name
                if kind == "ob":
                    current_object = objects.get(number, "")
                elif kind == "fn":
                    current = (current_object, functions.get(number, ""))
                continue
            # The object by its file name alone: the host program "corvella" is also part of the library's.
            # Valgrind names no object ("???") for the cold parts of functions (".cold", the rare paths such as
            # a thrown exception's); main() keeps of those only the names this file has.
            obj = current[0].rsplit("/", 1)[-1] if current else ""
            cold = obj == "???" and current[1].endswith(".cold")
            if current and line[:1] in "0123456789+-*" and (obj == library_name or cold):
                # Recursion and cycles show as "name'2"; the name is what the linker knows.
                ran.add(re.sub(r"'\d+$", "", current[1]))
    return ran


def functions_by_start(paths, library_name):
    """The library's functions that ran, each with the index of the first file (start) that ran it."""
    first = {}
    for index, path in enumerate(paths):
        for name in functions_in_profile(path, library_name):
            first.setdefault(name, index)
    return first


def pages_read(paths):
    """Page offsets mapped to (index of the first trace that read them, place of that first read in it)."""
    first = {}
    for index, path in enumerate(paths):
        with open(path) as trace:
            for rank, line in enumerate(trace):
                first.setdefault(int(line, 16) // PAGE, (index, rank))
    return first


def data_order(symbols, first_read, rodata):
    """The read-only data objects of `symbols` within `rodata` (start, end) on a page of `first_read` (as
    pages_read gives), in the order the linker is to put them."""
    rodata_start, rodata_end = rodata
    data = {}
    for address, size, kind, name in symbols:
        if kind not in DATA_TYPES or not rodata_start <= address < rodata_end:
            continue
        first_page, last_page = address // PAGE, (address + size - 1) // PAGE
        ranks = [first_read[p] for p in range(first_page, last_page + 1) if p in first_read]
        if not ranks:
            continue
        # A read page at either end of an object may have been read for its neighbour alone. An object of more
        # than two pages none of whose inner pages was read is therefore placed after those known to be read by
        # the same start, not among them: there, a large object beside one that a start reads (the compiled QML
        # of a screen that never opens) no longer lies inside what the start reads, so a trace of the next
        # layout tells whether it is read at all.
        inner = [first_read[p] for p in range(first_page + 1, last_page) if p in first_read]
        edge_only = last_page - first_page >= 2 and not inner
        start, rank = min(inner or ranks)
        key = (start, edge_only, rank)
        data[name] = min(key, data.get(name, key))
    return sorted(data, key=lambda name: (data[name], name))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("library")
    parser.add_argument("--callgrind", nargs="+", required=True)
    parser.add_argument("--pages", nargs="+", required=True)
    args = parser.parse_args()

    symbols = library_symbols(args.library)
    code_names = {name for _, _, kind, name in symbols if kind in CODE_TYPES}
    library_name = args.library.rsplit("/", 1)[-1]
    ran = functions_by_start(args.callgrind, library_name)
    functions = sorted((name for name in ran if name in code_names), key=lambda name: (ran[name], name))

    first_read = pages_read(args.pages)
    objects = data_order(symbols, first_read, read_only_data_range(args.library))

    if not functions or not objects:
        sys.exit("startup_order.py: the traces name nothing of %s" % library_name)
    print("# What the app's starts read first, for the linker's --symbol-ordering-file (functions, then data).")
    print("# Written by scripts/startup-layout.sh; names no longer in the library are skipped.")
    for name in functions + objects:
        print(name)


if __name__ == "__main__":
    main()
