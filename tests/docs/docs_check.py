#!/usr/bin/python3
"""Keeps README.md and docs/ true to the project.

  docs_check.py tests BUILD_DIR SOURCE_DIR   every test CTest has in BUILD_DIR is named in docs/*.md, in
                                             backticks, or matches a name written there with a <part>
                                             (`shell_tests_<desktop>`); a Windows build's
                                             `<test>_win7_32`, `<test>_win10_64` as `<test>`
  docs_check.py links SOURCE_DIR             every relative link of README.md and docs/*.md leads to a
                                             file that exists, and to a heading of it where it names one
"""
import glob
import os
import re
import subprocess
import sys


def docs_of(source):
    return [os.path.join(source, "README.md")] + sorted(glob.glob(os.path.join(source, "docs", "*.md")))


def check_tests(build, source):
    listed = subprocess.run(["ctest", "--test-dir", build, "-N"], capture_output=True, text=True, check=True)
    tests = re.findall(r"^\s*Test\s+#\d+: (\S+)", listed.stdout, re.MULTILINE)
    if not tests:
        print(f"FAIL: ctest lists no test in {build}", file=sys.stderr)
        return 1
    named = set()
    for path in glob.glob(os.path.join(source, "docs", "*.md")):
        with open(path, encoding="utf-8") as f:
            named.update(re.findall(r"`([A-Za-z0-9_<>-]+)`", f.read()))
    # A pattern must keep a literal part: a name that is all <part>, such as `<stdin>`, would match
    # every test and let any of them go unnamed.
    patterns = [re.compile("^" + re.sub(r"<[^>]+>", "[A-Za-z0-9_-]+", re.escape(n)) + "$") for n in named
                if "<" in n and re.sub(r"<[^>]+>", "", n)]
    # A Windows build registers most tests once per Windows they run on, named after it: the test's own name
    # is the one the docs give.
    tests = [re.sub(r"_(win7_32|win10_64)$", "", t) for t in tests]
    unnamed = [t for t in tests if t not in named and not any(p.match(t) for p in patterns)]
    for t in unnamed:
        print(f"FAIL: the test {t} is named nowhere in docs/ (docs/tests.md lists the tests)", file=sys.stderr)
    if unnamed:
        return 1
    print(f"{len(tests)} tests, each named in docs/")
    return 0


def slug(heading):
    # As GitHub makes a heading's anchor: lower case, no punctuation but - and _, spaces to -.
    text = re.sub(r"[`*]", "", heading.strip()).lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path):
    with open(path, encoding="utf-8") as f:
        return {slug(m) for m in re.findall(r"^#+ (.+)$", f.read(), re.MULTILINE)}


def check_links(source):
    failures = 0
    checked = 0
    for doc in docs_of(source):
        with open(doc, encoding="utf-8") as f:
            text = f.read()
        for target in re.findall(r"\]\(([^)\s]+)\)", text):
            if re.match(r"^[a-z]+:", target):
                continue
            path, _, anchor = target.partition("#")
            file = os.path.normpath(os.path.join(os.path.dirname(doc), path)) if path else doc
            checked += 1
            where = os.path.relpath(doc, source)
            if not os.path.exists(file):
                print(f"FAIL: {where} links to {target}, which does not exist", file=sys.stderr)
                failures += 1
            elif anchor and anchor not in anchors(file):
                print(f"FAIL: {where} links to {target}: no such heading in {path or where}", file=sys.stderr)
                failures += 1
    if checked == 0:
        print("FAIL: no link found in README.md and docs/", file=sys.stderr)
        return 1
    if failures:
        return 1
    print(f"{checked} links of README.md and docs/, each to a file and heading that exist")
    return 0


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "tests":
        sys.exit(check_tests(sys.argv[2], sys.argv[3]))
    if len(sys.argv) == 3 and sys.argv[1] == "links":
        sys.exit(check_links(sys.argv[2]))
    print(__doc__, file=sys.stderr)
    sys.exit(2)
