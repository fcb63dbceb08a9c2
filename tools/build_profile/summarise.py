#!/usr/bin/env python3
"""Sums a step log written by step_time.sh: CPU time (user + system) by phase, by folder and by target.

    summarise.py STEPS.tsv BUILD_DIR [--top N]
"""
import collections
import os
import re
import sys


def phase_of(kind, out):
    if kind == "compile":
        if out.endswith(".gch") or "cmake_pch.hxx" in out:
            return "compile: precompiled header"
        if "mocs_compilation" in out:
            return "compile: moc output"
        if "/.rcc/qmlcache/" in out or "qmlcache_loader" in out:
            return "compile: QML cache (byte code)"
        if "_qmltyperegistrations" in out:
            return "compile: QML type registration"
        if "/.rcc/" in out or "/qrc_" in out or "qrc_" in os.path.basename(out):
            return "compile: resources"
        if re.search(r"_(init|plugin)\.cpp\.o$", out) or "_plugin_" in out:
            return "compile: QML plugin stubs"
        return "compile: sources"
    if kind == "link":
        if re.search(r"(^|/)(ar|ranlib|x86_64-linux-gnu-ar|x86_64-linux-gnu-ranlib) ", out) or " -E rm " in out \
                or out.endswith(".a"):
            return "link: static archives"
        if ".so" in out:
            return "link: shared libraries"
        return "link: programs"
    if "cmake_autogen" in out:
        return "custom: moc (automoc)"
    if "qmlcachegen" in out or "/.rcc/qmlcache/" in out:
        return "custom: qmlcachegen"
    if "qmltyperegistrar" in out or "_qmltyperegistrations.cpp" in out or "metatypes" in out:
        return "custom: QML type registrar, metatypes"
    if "rcc" in out:
        return "custom: rcc"
    if " -E copy" in out or " -E touch" in out or " -E make_directory" in out:
        return "custom: copies"
    return "custom: other"


def place_of(kind, cwd, out, build):
    """The source folder and the target a step belongs to."""
    archive = [t for t in out.split(" ") if t.endswith(".a")]
    if archive:
        out = archive[0]
    if " " in out.strip():
        # A tool's command line: the folder it ran in says where it belongs.
        path = cwd
    else:
        path = out if os.path.isabs(out) else os.path.join(cwd, out)
    rel = os.path.relpath(path, build)
    if rel.startswith(".."):
        # Steps that run in the source tree (copies of QML files): from the first folder of the tree's own.
        m = re.search(r"/((?:app|platform|backend|host|tests|tools)/.*)$", path)
        rel = m.group(1) if m else "other"
    target = ""
    m = re.search(r"CMakeFiles/([^/]+)\.dir/", rel) or re.search(r"([^/ ]+)_autogen(\.dir)?/", rel)
    if m:
        target = m.group(1)
    folder = rel.split("/CMakeFiles/")[0].split("/.rcc/")[0]
    if kind == "link" and not target:
        target = os.path.basename(rel.split(" ")[0])
    return folder, target


def area_of(folder):
    parts = folder.split("/")
    if parts[0] == "app" and len(parts) > 1:
        return "/".join(parts[:2])
    if parts[0] == "tests" and len(parts) > 1 and parts[1] in ("core", "domain", "features", "platform"):
        return "/".join(parts[:2])
    return parts[0]


def main():
    steps_file, build = sys.argv[1], os.path.abspath(sys.argv[2])
    top = int(sys.argv[sys.argv.index("--top") + 1]) if "--top" in sys.argv else 25
    by_phase = collections.defaultdict(lambda: [0.0, 0])
    by_area = collections.defaultdict(lambda: collections.defaultdict(float))
    by_target = collections.defaultdict(float)
    test_links = [0.0, 0]
    total = 0.0
    with open(steps_file, encoding="utf-8", errors="replace") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 7:
                continue
            kind, user, system, _rss, _wall, cwd, out = fields[:7]
            try:
                cpu = float(user) + float(system)
            except ValueError:
                continue
            phase = phase_of(kind, out)
            folder, target = place_of(kind, cwd, out, build)
            by_phase[phase][0] += cpu
            by_phase[phase][1] += 1
            by_area[area_of(folder)][phase.split(":")[0]] += cpu
            by_target[target or folder] += cpu
            if phase == "link: programs" and folder.startswith("tests"):
                test_links[0] += cpu
                test_links[1] += 1
            total += cpu
    print(f"total CPU {total / 60:.1f} min over {sum(n for _, n in by_phase.values())} steps\n")
    print("| phase | steps | CPU min | share |\n|---|---:|---:|---:|")
    for phase, (cpu, n) in sorted(by_phase.items(), key=lambda kv: -kv[1][0]):
        print(f"| {phase} | {n} | {cpu / 60:.1f} | {100 * cpu / total:.1f} % |")
    print(f"\nof the program links, tests: {test_links[1]} links, {test_links[0] / 60:.1f} CPU min\n")
    print("| folder | compile | link | custom | CPU min |\n|---|---:|---:|---:|---:|")
    for area, kinds in sorted(by_area.items(), key=lambda kv: -sum(kv[1].values())):
        s = sum(kinds.values())
        print(f"| {area} | {kinds['compile'] / 60:.1f} | {kinds['link'] / 60:.1f} | {kinds['custom'] / 60:.1f} | {s / 60:.1f} |")
    print("\n| target | CPU min |\n|---|---:|")
    for target, cpu in sorted(by_target.items(), key=lambda kv: -kv[1])[:top]:
        print(f"| {target} | {cpu / 60:.2f} |")


if __name__ == "__main__":
    main()
