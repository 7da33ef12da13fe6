#!/usr/bin/env bash
# Checks the #include lines of every source file against the table in
# docs/ARCHITECTURE.md, that every source file has a row there, and that no
# two files of okno/core need each other. Prints each offending file and line;
# exits 1 when there is any.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
exec /usr/bin/python3 - "$@" <<'PY'
import os, re, subprocess, sys

STANDARD = set("""
algorithm any array atomic bit bitset cassert cctype cerrno cfenv cfloat charconv chrono cinttypes
climits clocale cmath codecvt complex condition_variable csetjmp csignal cstdarg cstddef cstdint
cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception execution filesystem forward_list
fstream functional future initializer_list iomanip ios iosfwd iostream istream iterator limits list
locale map memory memory_resource mutex new numeric optional ostream queue random ratio regex
scoped_allocator set shared_mutex sstream stack stdexcept streambuf string string_view system_error
thread tuple type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
""".split())
OS_SWITCH = re.compile(r"^\s*#\s*(if|ifdef|ifndef|elif)\b.*\b(_WIN32|_WIN64|WIN32|__WIN32__|__linux__|"
                       r"__linux|__APPLE__|__MACH__|__unix__|__unix|_MSC_VER|__MINGW32__|__MINGW64__|"
                       r"__CYGWIN__|__ANDROID__|__FreeBSD__|_POSIX_VERSION)\b")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

def table():
    # Only the table whose header starts "| Files |"; other tables are prose.
    rows, inside = [], False
    for line in open("docs/ARCHITECTURE.md", encoding="utf-8"):
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if not line.startswith("|"):
            inside = False
            continue
        if cells[0] == "Files":
            inside = True
        if not inside or len(cells) != 3 or not cells[0].startswith("`"):
            continue
        paths = re.findall(r"`([^`]+)`", cells[0])
        allowed = None if cells[1] == "*" else re.findall(r"`([^`]+)`", cells[1])
        for p in paths:
            rows.append((p, allowed, cells[2]))
    if not rows:
        sys.exit("check-includes: no table found in docs/ARCHITECTURE.md")
    return rows

def rule(rows, path):
    best = None
    for row in rows:
        if path.startswith(row[0]) and (best is None or len(row[0]) > len(best[0])):
            best = row
    return best

def resolve(path, name):
    for base in (os.path.dirname(path), ".", "tests"):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.exists(candidate):
            return candidate
    return os.path.normpath(name)

def module(path):
    return os.path.splitext(path)[0]

rows = table()
files = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard",
                        "*.c", "*.cpp", "*.h", "*.cpp.in"], capture_output=True, text=True,
                       check=True).stdout.split()
errors = []
core_needs = {}
for path in files:
    if not os.path.exists(path):
        continue
    r = rule(rows, path)
    if not r:
        errors.append(f"{path}: no row of the table covers this file; add one for its folder")
        continue
    for number, line in enumerate(open(path, encoding="utf-8", errors="replace"), 1):
        where = f"{path}:{number}"
        if r[2] == "standard" and OS_SWITCH.search(line):
            errors.append(f"{where}: a switch on the operating system: {line.strip()}")
        m = INCLUDE.match(line)
        if not m:
            continue
        kind, name = m.groups()
        if kind == "<" or not (os.path.exists(os.path.join(os.path.dirname(path), name)) or
                               "/" in name or os.path.exists(name)):
            if r[2] == "standard" and name not in STANDARD:
                errors.append(f"{where}: includes <{name}>, not a header of the C++ standard "
                              f"library, which {r[0]} may not use")
            continue
        target = resolve(path, name)
        if r[1] is not None and not any(target.startswith(a) for a in r[1]):
            errors.append(f"{where}: includes \"{name}\", which {r[0]} may not include")
        if path.startswith("okno/core/") and target.startswith("okno/core/"):
            if module(path) != module(target):
                core_needs.setdefault(module(path), {}).setdefault(module(target), where)

# No circle among the files of okno/core: a depth-first search for a way back.
def cycle_from(start):
    stack, seen = [(start, [start])], set()
    while stack:
        node, trail = stack.pop()
        for nxt in core_needs.get(node, {}):
            if nxt == start:
                return trail + [start]
            if nxt not in seen:
                seen.add(nxt)
                stack.append((nxt, trail + [nxt]))
    return None
reported = set()
for start in sorted(core_needs):
    trail = cycle_from(start)
    if trail and frozenset(trail) not in reported:
        reported.add(frozenset(trail))
        steps = [f"{core_needs[a][b]}: {a} needs {b}" for a, b in zip(trail, trail[1:])]
        errors.append("files of okno/core need each other:\n  " + "\n  ".join(steps))

for e in errors:
    print(e)
if errors:
    print(f"check-includes: {len(errors)} problem(s); the rules are in docs/ARCHITECTURE.md")
    sys.exit(1)
print(f"check-includes: {len(files)} files follow docs/ARCHITECTURE.md")
PY
