#!/usr/bin/env python3
"""Renames the C++ names of a Traffic Counts checkout to Qt's style, and can be run again.

Qt's style: classes, structs and enums (and their values) PascalCase; functions, methods, fields,
variables and parameters lowerCamelCase; private data members lowerCamelCase with a trailing
underscore (day_). kName constants are lowerCamelCase already and stay.

The steps, each a no-op where nothing is left in the old style:
  1. The renames of earlier runs (renames.tsv in the build folder) are applied as tokens, so code
     merged since, which still calls the old names, calls the new ones.
  2. clang-tidy's readability-identifier-naming renames what the compiler sees: every declaration
     of ours and every use of it, told apart by the compiler (a method Cars and an enumerator
     Cars are two things). It needs a configured build folder, which this script makes.
  3. What the compiler did not see (Windows-only files, #ifdef _WIN32 branches, programs of their
     own) is renamed as tokens: the names renamed in step 2 and the names those files define
     themselves (found with ctags), never inside string or character literals.
  4. Comments and the Markdown docs: a renamed name is renamed where it clearly means the code
     (`Name`, Name(, Class::Name, x.Name, or a name of several humps such as ReadGrid, which no
     English word is); a plain word (Save, Load) stays. Object names (strings given to
     setObjectName or findChild) are never renamed.
  5. A report of what is left for a person.

Usage: rename.py CHECKOUT [--jobs N] [--build DIR] [--skip-tidy] [--dry-run]
"""

import argparse
import bisect
import collections
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

import yaml

# No __pycache__ in the tree: the Windows zip's source is the files git knows.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cxxlex  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
MAP_FILE = None  # set in main(): the build folder's renames.tsv
CODE_ROOTS = ("src", "tests", "bench", "fuzz", "packaging/windows")
DOCS = ("README.md", "docs/DEVELOPING.md")
CLANG_TIDY = os.environ.get("CLANG_TIDY", "clang-tidy-14")

# The rules, the same as the checkout's .clang-tidy, which is read where there is one.
TIDY_CONFIG = {
    "Checks": "-*,readability-identifier-naming",
    "CheckOptions": [
        {"key": "readability-identifier-naming.FunctionCase", "value": "camelBack"},
        # Names others call: GoogleTest's PrintTo, libFuzzer's entry points, Google Benchmark's
        # functions (whose names are the benchmarks' names), sanitizer and libc hooks.
        {"key": "readability-identifier-naming.FunctionIgnoredRegexp",
         "value": "^(PrintTo|LLVMFuzzer[A-Za-z]*|(BM|Ours|Std)_[A-Za-z0-9_]*|__[a-z_]+)$"},
        {"key": "readability-identifier-naming.MethodCase", "value": "camelBack"},
        # QtTest's data functions are named after their test function, with _data.
        {"key": "readability-identifier-naming.MethodIgnoredRegexp", "value": "^[a-z][A-Za-z0-9]*_data$"},
        {"key": "readability-identifier-naming.MemberCase", "value": "camelBack"},
        # A protected data member may carry a private one's trailing underscore (day_).
        {"key": "readability-identifier-naming.MemberIgnoredRegexp", "value": "^[a-z][a-zA-Z0-9]*_$"},
        {"key": "readability-identifier-naming.PrivateMemberCase", "value": "camelBack"},
        {"key": "readability-identifier-naming.PrivateMemberSuffix", "value": "_"},
        {"key": "readability-identifier-naming.VariableCase", "value": "camelBack"},
        {"key": "readability-identifier-naming.LocalVariableCase", "value": "camelBack"},
        {"key": "readability-identifier-naming.StaticVariableCase", "value": "camelBack"},
        {"key": "readability-identifier-naming.GlobalVariableCase", "value": "camelBack"},
        {"key": "readability-identifier-naming.ConstexprVariableCase", "value": "camelBack"},
        {"key": "readability-identifier-naming.ParameterCase", "value": "camelBack"},
    ],
}

# Names the old style gave where a plain conversion would not explain the thing: the design's
# names were C++ names for a while; they stay only as object names.
OVERRIDES = {
    "Execute": "exec",
    "Form1": "mainWindow",
    "Form2": "coloursWindow",
    # Where the plain conversion meets a name already there (Class::Name: only in that class).
    "Launch::Input": "inputFrom",
    "Launch::Output": "outputTo",
    "AsideHistory::Shown": "shownText",
    # ...or where a local of the plain name stands in a function that calls it (file:Name).
    "bench/cli/many_days_bench.cpp:Days": "folderOfDays",
    "src/core/day_playback.cpp:Busiest": "busiestCount",
    "src/core/host_names_posix.cpp:Digest": "digestOf",
    "src/core/paste_placement.cpp:FirstRow": "firstRowOfBlock",
    "src/gui/count_sheet.cpp:RowFont": "fontOfRow",
    "src/gui/count_sheet.cpp:NotesHeight": "heightOfNotes",
    "tests/core/kept_attributes_test.cpp:Acl": "aclOf",
    "tests/core/paste_placement_test.cpp:Utf16": "utf16Of",
    "tests/gui/count_sheet_answers.h:Button": "buttonNamed",
    "tests/gui/count_sheet_test.cpp:Grey": "greyOf",
    "tests/gui/day_details_window_test.cpp:Today": "todayText",
    "tests/gui/large_text_test.cpp:Document": "longDocument",
    "tests/gui/string_grid_test.cpp:Luminance": "luminanceOf",
    "InTempFolder::Names": "namesInFolder",
    "ColoursWindowTest::Slot": "slotColour",
    # std::quoted, which a call with a std::string would reach as well.
    "Quoted": "quotedText",
    # A yes-or-no question is asked as Qt asks it: isFinished().
    "PlaybackClock::Finished": "isFinished",
    "PlaybackClock::Paused": "isPaused",
    "PlaybackClock::Running": "isRunning",
    # More names a plain conversion would make meet a local, a member or another function.
    "bench/site_days_bench.cpp:Sites": "siteFolders",
    "StopSignals::Received": "receivedSignal",
    "FillBlankCells": "fillBlankCellsIn",
    "src/core/day_details.cpp:Fault": "detailsFault",
    "src/gui/sheet_parts.cpp:RowFont": "fontOfRow",
    "CopiedText": "copiedTextOf",
    "tests/cli/cli_program_test.cpp:Pages": "pagesOf",
    "tests/gui/site_report_sheet_test.cpp:Lines": "linesOf",
    "WriteCell": "writeDayCell",
    "PressCell": "pressGridCell",
    "OpenCellMenu": "openGridCellMenu",
    "src/core/site_report.cpp:At": "indexOf",
    "src/core/paste_placement.cpp:Encoded": "encodedAs",
    "src/cli/target_folder_win32.cpp:Attributes": "attributesOf",
    "src/cli/target_folder_win32.cpp:Missing": "isMissing",
    "src/cli/target_folder_win32.cpp:Wide": "wideOf",
    "src/core/host_files_win32.cpp:Exists": "pathExists",
    "tests/gui/day_details_window_test.cpp:Site": "siteEdit",
    "tests/gui/day_details_window_test.cpp:CountDate": "countDateEdit",
    "tests/gui/day_details_window_test.cpp:Direction": "directionBox",
    "tests/gui/day_details_window_test.cpp:Notes": "notesEdit",
}

# Names that stay whatever their style, because something outside our code calls them.
KEEP = {
    "PrintTo", "SetUp", "TearDown", "SetUpTestSuite", "TearDownTestSuite", "TestBody",
    "LLVMFuzzerTestOneInput", "LLVMFuzzerInitialize", "main", "WinMain", "wWinMain",
    # QAccessibleInterface's own virtual functions, overridden.
    "virtual_hook", "interface_cast",
}

# Files the Linux build never compiles: their code is renamed as tokens.
UNSEEN_PATHS = re.compile(r"(_win32\.(cpp|h)$|^packaging/windows/|^tests/windows/|^bench/startup/)")
HAND_FILE = os.path.join(HERE, "hand-renames.tsv")

# Free functions of the standard library that a call of ours with an argument of std's types
# could reach through argument-dependent lookup, were one of ours named so.
STD_NAMES = set("""
quoted size empty data begin end swap move forward exists remove rename copy find count distance
next prev advance abs min max clamp hash visit get getline sort fill equal search transform
replace accumulate absolute canonical status erase iota reverse unique merge partition lock
ref cref sqrt pow round floor ceil stod stoi to_string format print apply invoke make_pair tie
""".split())

# GoogleTest's macros whose arguments are names of tests (strings in the end), not code.
NAMING_MACROS = {"TEST", "TEST_F", "TEST_P", "TYPED_TEST", "TYPED_TEST_P", "FRIEND_TEST"}
# ...and those whose first two arguments are names, the rest code.
TWO_NAME_MACROS = {"INSTANTIATE_TEST_SUITE_P", "INSTANTIATE_TYPED_TEST_SUITE_P"}

TYPE_KINDS = {"class", "struct", "enum", "union", "typedef", "namespace", "tparam", "alias"}
VALUE_KINDS = {"function", "prototype", "member", "variable", "local", "parameter", "slot",
               "signal", "externvar"}


# ---- styles ---------------------------------------------------------------------------------

SPLITTER = re.compile(r"([a-z0-9A-Z]*)(_+)|([A-Z]?[a-z0-9]+)([A-Z]|$)|([A-Z]+)([A-Z]|$)")


def words_of(name):
    """The words of a name, as clang-tidy's readability-identifier-naming splits them."""
    words = []
    for part in [p for p in name.split("_") if p]:
        while part:
            m = SPLITTER.match(part)
            if not m:
                words.append(part)
                break
            if m.group(2):
                words.append(m.group(1))
                part = part[m.end():]
            elif m.group(3):
                words.append(m.group(3))
                part = part[m.end() - len(m.group(4)):]
            elif m.group(5):
                words.append(m.group(5))
                part = part[m.end() - len(m.group(6)):]
            else:
                words.append(part)
                break
    return words


def override_for(name, scope, path=""):
    """A chosen name for one that a plain conversion would make clash or mislead."""
    if f"{path}:{name}" in OVERRIDES:
        return OVERRIDES[f"{path}:{name}"]
    for part in reversed([p for p in scope.split("::") if p and not p.startswith("__anon")]):
        if f"{part}::{name}" in OVERRIDES:
            return OVERRIDES[f"{part}::{name}"]
    return OVERRIDES.get(name)


def camel_back(name, scope="", path=""):
    chosen = override_for(name, scope, path)
    if chosen:
        return chosen
    suffix = "_" if name.endswith("_") and not name.startswith("_") else ""
    words = words_of(name.rstrip("_"))
    if not words:
        return name
    return words[0].lower() + "".join(w[:1].upper() + w[1:].lower() for w in words[1:]) + suffix


def is_camel_back(name):
    return re.fullmatch(r"[a-z][a-zA-Z0-9]*_?", name) is not None


def is_old_style(name):
    """PascalCase (with a lower-case letter) or snake_case: the two styles the rename ends."""
    if name in KEEP or name.startswith("__") or re.fullmatch(r"(BM|Ours|Std)_\w*", name):
        return False
    if re.fullmatch(r"[A-Z][A-Za-z0-9]*[a-z][A-Za-z0-9]*", name):
        return True
    return re.fullmatch(r"[a-z][a-z0-9]*(_[a-z0-9]+)+_?", name) is not None and \
        not re.search(r"_(t|data)$", name)


def several_humps(name):
    """A name no English word is: ReadGrid, write_refusal, textToInteger."""
    return re.search(r"[a-z0-9][A-Z]", name) is not None or ("_" in name.strip("_"))


# ---- the checkout ---------------------------------------------------------------------------

def git_files(checkout):
    out = subprocess.run(["git", "-C", checkout, "ls-files", "-z", "--", *CODE_ROOTS],
                         check=True, capture_output=True, text=True).stdout
    return sorted(f for f in out.split("\0") if f.endswith((".cpp", ".h", ".hpp", ".cc")))


def read(checkout, rel):
    with open(os.path.join(checkout, rel), encoding="utf-8", newline="") as f:
        return f.read()


def write(checkout, rel, text, dry_run):
    if dry_run:
        return
    with open(os.path.join(checkout, rel), "w", encoding="utf-8", newline="") as f:
        f.write(text)


def ctags(checkout, files):
    """Every definition ctags finds: (name, kind, scope, file, line, last line or 0)."""
    with tempfile.NamedTemporaryFile("w", delete=False) as listing:
        listing.write("\n".join(files))
    try:
        out = subprocess.run(
            ["ctags", "-x", "--language-force=C++", "--kinds-C++=+plzxZA",
             "--fields=+e", "--_xformat=%N\t%K\t%s\t%F\t%n\t%{end}", "-L", listing.name],
            cwd=checkout, check=True, capture_output=True, text=True).stdout
    finally:
        os.unlink(listing.name)
    tags = []
    for line in out.splitlines():
        parts = line.split("\t")
        if len(parts) == 6:
            name, kind, scope, path, number, end = parts
            tags.append((name, kind, scope, path, int(number), int(end) if end.isdigit() else 0))
    return tags


def object_names(checkout, files):
    """The names objects are given (setObjectName, findChild): never renamed in prose."""
    names = set()
    pattern = re.compile(r'(?:setObjectName|findChild<[^>]*>|findChildren<[^>]*>)\(\s*'
                         r'(?:QStringLiteral\(|QLatin1String\(|u)?"([A-Za-z][A-Za-z0-9_]*)"')
    for rel in files:
        names.update(pattern.findall(read(checkout, rel)))
    return names


def windows_lines(text):
    """The numbers of the lines in branches only a Windows build compiles (#ifdef _WIN32, the
    #else of #ifndef _WIN32)."""
    lines = set()
    stack = []  # per open #if: (is a _WIN32 test, Windows takes the current branch)
    for number, line in enumerate(text.split("\n"), 1):
        m = re.match(r"\s*#\s*(ifdef|ifndef|if|elif|else|endif)\b(.*)", line)
        if m:
            word, rest = m.groups()
            if word in ("ifdef", "ifndef", "if"):
                win = "_WIN32" in rest
                positive = win and (word == "ifdef" or (word == "if" and "!" not in rest))
                stack.append([win, positive])
            elif word in ("else", "elif") and stack and stack[-1][0]:
                stack[-1][1] = not stack[-1][1]
            elif word == "endif" and stack:
                stack.pop()
            continue
        if any(win and active for win, active in stack):
            lines.add(number)
    return lines


def foreign(text, name, names):
    """True where the file calls Name through a class or namespace that is not ours
    (std::string_view, Qt::Orientation): the name is someone else's."""
    for m in re.finditer(r"([A-Za-z_][A-Za-z0-9_]*)\s*::\s*" + re.escape(name) + r"\b", text):
        if m.group(1) not in names.types:
            return True
    return False


# ---- the renames ----------------------------------------------------------------------------

class Entry:
    """One rename: old -> new, what it names (kind), where it is declared."""

    def __init__(self, old, new, kind, scope, file, hand=False):
        self.old, self.new, self.kind, self.scope, self.file = old, new, kind, scope, file
        self.hand = hand  # chosen by hand for what clang-tidy leaves: renamed as tokens

    @property
    def cross_file(self):
        """Declared in a header: its uses are anywhere. Else (and a local name or a parameter
        always) only in its own file."""
        if self.kind in ("local variable", "parameter", "static variable"):
            return False
        return self.file.endswith((".h", ".hpp"))

    @property
    def is_member(self):
        return self.kind in ("method", "member", "private member", "protected member",
                             "public member", "class member", "constant member", "slot", "signal")

    def scopes(self):
        return [s for s in self.scope.split("::") if s and not s.startswith("__anon")]

    def key(self):
        return (self.old, self.new, self.kind, self.scope, self.file)


def load_map(path, hand=False):
    entries = []
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.startswith("#") or not line.strip():
                    continue
                old, new, kind, scope, file = line.rstrip("\n").split("\t")
                entries.append(Entry(old, new, kind, scope, file, hand))
    return entries


def save_map(entries, dry_run):
    if dry_run:
        return
    seen = {}
    for e in entries:
        if e.kind in ("local variable", "parameter"):
            continue  # a local name means nothing outside its run
        seen[e.key()] = e
    with open(MAP_FILE, "w", encoding="utf-8") as f:
        f.write("# old\tnew\tkind\tscope\tdeclared in (a header: used anywhere)\n")
        for e in sorted(seen.values(), key=lambda e: (e.old, e.file, e.scope)):
            f.write("\t".join(e.key()) + "\n")


class Names:
    """What the tree defines, to tell a renamed name from another thing of the same name. A
    file sees what the headers define and what it defines itself."""

    def __init__(self, tags, only=None):
        if only is not None:
            tags = [t for t in tags if t[3] == only or t[3].endswith((".h", ".hpp"))]
        self.tags = tags
        self.types = {t[0] for t in tags if t[1] in TYPE_KINDS}
        self.enums = {t[0] for t in tags if t[1] == "enum"}
        self.enumerators = {t[0] for t in tags if t[1] == "enumerator"}
        self.macros = {t[0] for t in tags if t[1] == "macro"}
        self.namespaces = {t[0] for t in tags if t[1] == "namespace"}
        self._files = {}

    def for_file(self, rel):
        if rel not in self._files:
            self._files[rel] = Names(self.tags, only=rel)
        return self._files[rel]


def applicable(entries, rel):
    """The renames that apply in one file: old name -> its entries."""
    by_old = collections.defaultdict(list)
    for e in entries:
        if e.cross_file or e.file == rel:
            by_old[e.old].append(e)
    return by_old


def rename_code(text, by_old, names, problems, rel, only_lines=None):
    """Renames identifiers of code, leaving literals, comments and #include lines alone; with
    only_lines, only on those lines."""
    tokens = cxxlex.lex(text)
    sig = cxxlex.significant(tokens)
    line_starts = [0] + [m.end() for m in re.finditer("\n", text)]
    edits = []
    i = 0
    while i < len(sig):
        t = sig[i]
        if t.kind == "ident" and (t.text in NAMING_MACROS or t.text in TWO_NAME_MACROS) and \
                i + 1 < len(sig) and sig[i + 1].text == "(":
            # Skip the arguments that are test names, up to the matching parenthesis or comma.
            names_to_skip = 99 if t.text in NAMING_MACROS else 2
            depth, j, commas = 0, i + 1, 0
            while j < len(sig):
                if sig[j].text == "(":
                    depth += 1
                elif sig[j].text == ")":
                    depth -= 1
                    if depth == 0:
                        break
                elif sig[j].text == "," and depth == 1:
                    commas += 1
                    if commas >= names_to_skip:
                        break
                j += 1
            i = j + 1
            continue
        if t.kind == "ident" and t.text in by_old:
            line = bisect.bisect_right(line_starts, t.start)
            strict = only_lines is not None and line not in only_lines
            prev = sig[i - 1].text if i > 0 else ""
            designator = prev == "." and i > 1 and sig[i - 2].text in ("{", ",") and \
                i + 1 < len(sig) and sig[i + 1].text == "="
            candidates = by_old[t.text]
            # A name chosen by hand for this file's own declaration means that one here.
            own_hand = [e for e in candidates if e.hand and e.file == rel]
            if own_hand:
                candidates = own_hand
            elif strict and not designator:
                # clang-tidy saw this code and renamed what it knew; what it left is another
                # thing's, unless a hand rename names it (what clang-tidy could not rename).
                # (It does not rename the designators of {.name = value}.)
                candidates = [e for e in candidates if e.hand]
                if not candidates:
                    i += 1
                    continue
            new = choose(sig, i, candidates, names)
            if new is None and strict:
                pass
            elif new is None:
                problems.append(f"{rel}:{line_of(text, t.start)}: '{t.text}' left: "
                                f"another thing has its name here; rename by hand if it is ours")
            elif new != t.text:
                edits.append((t.start, len(t.text), new))
        i += 1
    return apply_edits(text, edits)


def choose(sig, i, entries, names):
    """The new name of the identifier sig[i], or None where its context does not tell."""
    old = entries[0].old
    prev = sig[i - 1].text if i > 0 else ""
    before = sig[i - 2] if i > 1 else None
    after = sig[i + 1].text if i + 1 < len(sig) else ""
    news = {e.new for e in entries}
    if prev == "~":
        return old  # a destructor: a type's name
    if prev == "::":
        if before is not None and before.kind == "ident":
            owner = before.text
            if owner in names.enums:
                return old  # Enum::Value
            owned = {e.new for e in entries if owner in e.scopes()}
            if len(owned) == 1:
                return owned.pop()
            if owned or owner in names.types:
                # Ours, but the rename was declared elsewhere (a base class): a person decides.
                return None
            return old  # a class or namespace that is not ours: Qt's, the library's, Windows'.
        # ::Name, the global one: ours only if declared at global scope.
        globals_ = {e.new for e in entries if not e.scopes() and not e.is_member}
        return globals_.pop() if len(globals_) == 1 else old
    ambiguous = old in names.types or old in names.enumerators or old in names.macros
    if prev in (".", "->"):
        members = {e.new for e in entries if e.is_member}
        if len(members) == 1:
            return members.pop()
        return None if members else old
    if len(news) > 1:
        return None
    if ambiguous:
        if old in names.types or old in names.macros:
            return None
        # An enumerator of the same name: a call is the function.
        return news.pop() if after == "(" else None
    return news.pop()


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def apply_edits(text, edits):
    if not edits:
        return text
    out, last = [], 0
    for start, length, new in sorted(edits):
        if start < last:
            continue
        out.append(text[last:start])
        out.append(new)
        last = start + length
    out.append(text[last:])
    return "".join(out)


# ---- prose: comments and Markdown -----------------------------------------------------------

WORD = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")


def rename_prose(text, by_old, names, protected):
    """Renames the names in a comment or a Markdown text where they clearly mean the code."""
    ticks = [(m.start(), m.end()) for m in re.finditer(r"`[^`\n]+`", text)]
    # A span or a quotation that holds a message ("gone.Sim: File not found.") is the program's
    # own text, byte for byte, not code.
    texts = [(m.start(), m.end()) for m in re.finditer(r'`[^`\n]*\.`|"[^"\n]*"', text)]

    def in_ticks(pos):
        return any(a < pos < b for a, b in ticks)

    edits = []
    for m in WORD.finditer(text):
        old = m.group(0)
        if old not in by_old or old in protected or re.search(r"[A-Za-z]\d+$", old):
            continue
        if any(a < m.start() < b for a, b in texts):
            continue
        if text[m.start() - 1:m.start()] == "/" or text[m.end():m.end() + 1] == "/":
            continue  # a benchmark's name (Ours/SaveIntoFolderOf) or a path
        entries = by_old[old]
        news = {e.new for e in entries}
        s, e = m.start(), m.end()
        prev2 = text[max(0, s - 2):s]
        prev1 = text[s - 1:s]
        nxt = text[e:e + 1]
        owner = re.search(r"([A-Za-z_][A-Za-z0-9_]*)::$", text[max(0, s - 80):s])
        ambiguous = old in names.types or old in names.enumerators or old in names.macros
        new = None
        if owner:
            if owner.group(1) in names.enums:
                continue
            owned = {x.new for x in entries if owner.group(1) in x.scopes()}
            if len(owned) == 1:
                new = owned.pop()
        elif prev1 == "." or prev2 == "->":
            members = {x.new for x in entries if x.is_member}
            if len(members) == 1 and (in_ticks(s) or nxt == "(" or several_humps(old)):
                new = members.pop()
        elif len(news) == 1 and not ambiguous:
            if nxt == "(" or in_ticks(s) or several_humps(old):
                new = next(iter(news))
        elif len(news) == 1 and old not in names.types and nxt == "(":
            new = next(iter(news))
        if new and new != old:
            edits.append((s, e - s, new))
    return apply_edits(text, edits)


def rename_comments(text, by_old, names, protected):
    edits = []
    for t in cxxlex.lex(text):
        if t.kind == "comment":
            new = rename_prose(t.text, by_old, names, protected)
            if new != t.text:
                edits.append((t.start, len(t.text), new))
    return apply_edits(text, edits)


def rename_markdown(text, by_old, names, protected):
    """Markdown: code spans, code blocks and prose alike, by the rules of prose."""
    return rename_prose(text, by_old, names, protected)


# ---- clang-tidy -----------------------------------------------------------------------------

def configure(checkout, build, fuzz):
    """A build folder with compile_commands.json and the generated sources (moc)."""
    env = dict(os.environ)
    args = ["cmake", "-S", checkout, "-B", build, "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON",
            "-DCMAKE_BUILD_TYPE=Debug"]
    if fuzz:
        env["CXX"] = "clang++"
        args += ["-DTRAFFIC_BUILD_FUZZ=ON", "-DTRAFFIC_BUILD_GUI=OFF", "-DTRAFFIC_BUILD_BENCH=OFF"]
    subprocess.run(args, check=True, env=env, stdout=subprocess.DEVNULL)


def generate(build, jobs):
    targets = subprocess.run(["cmake", "--build", build, "--target", "help"], check=True,
                             capture_output=True, text=True).stdout
    autogen = sorted(set(re.findall(r"\b([A-Za-z0-9_]+_autogen)\b", targets)))
    if autogen:
        subprocess.run(["cmake", "--build", build, "-j", str(jobs), "--target", *autogen],
                       check=True, stdout=subprocess.DEVNULL)


def translation_units(checkout, build):
    with open(os.path.join(build, "compile_commands.json")) as f:
        database = json.load(f)
    root = os.path.realpath(checkout)
    units = []
    for entry in database:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        rel = os.path.relpath(path, root)
        if rel.startswith(tuple(r + "/" for r in CODE_ROOTS)):
            units.append(path)
    return sorted(set(units))


SHADOW_CHECKS = "clang-diagnostic-shadow*,clang-diagnostic-self-assign*"
SHADOW_ARGS = ["--extra-arg=-Wshadow-all", "--extra-arg=-Wself-assign",
               "--extra-arg=-Wself-assign-field"]
WARNING = re.compile(r"^(/[^:\n]+):(\d+):\d+: (?:warning|error): (.*) \[([a-z-]+)\]$", re.M)


def run_tidy(checkout, builds, jobs, workdir, naming=True):
    """clang-tidy over every compiled file: the naming fixes (naming=True), and the warnings of
    names that hide others (-Wshadow-all, -Wself-assign) as {(file, line, check): message}."""
    config = dict(TIDY_CONFIG)
    own = os.path.join(checkout, ".clang-tidy")
    if os.path.exists(own):
        with open(own) as f:
            config = {k: v for k, v in yaml.safe_load(f).items() if k == "CheckOptions"}
    # (clang-tidy runs only with a check of its own enabled: the naming one, silent after.)
    config["Checks"] = TIDY_CONFIG["Checks"] + "," + SHADOW_CHECKS
    config_file = os.path.join(workdir, "naming.yaml")
    with open(config_file, "w") as f:
        yaml.safe_dump(config, f)
    root = os.path.realpath(checkout)
    header_filter = "^(" + "|".join(re.escape(os.path.join(root, r)) for r in CODE_ROOTS)
    header_filter += "|" + "|".join(re.escape(os.path.join(os.path.abspath(b), "layers"))
                                    for b in builds) + ")/"
    jobs_list = []
    for build in builds:
        for unit in translation_units(checkout, build):
            jobs_list.append((build, unit, os.path.join(workdir, f"{len(jobs_list)}.yaml")))

    def one(job):
        build, unit, out = job
        command = [CLANG_TIDY, "-p", build, f"--config-file={config_file}",
                   f"--header-filter={header_filter}", *SHADOW_ARGS, unit]
        if naming:
            command.insert(-1, f"--export-fixes={out}")
        return job, subprocess.run(command, capture_output=True, text=True)

    fixes, warnings = [], {}
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for (build, unit, out), run in pool.map(one, jobs_list):
            for m in WARNING.finditer(run.stdout):
                path, line, message, check = m.groups()
                if check == "clang-diagnostic-error":
                    print(f"clang-tidy: {os.path.relpath(unit, root)} did not compile: {message}",
                          file=sys.stderr)
                    continue
                if check == "readability-identifier-naming":
                    continue
                rel = os.path.relpath(os.path.realpath(path), root)
                warnings[(rel, int(line), check)] = message
            if naming and os.path.exists(out):
                with open(out) as f:
                    data = yaml.safe_load(f) or {}
                fixes.extend(data.get("Diagnostics") or [])
    return fixes, warnings


MESSAGE = re.compile(r"invalid case style for (.+?) '([^']+)'(.*)")


MEMBER_KINDS = ("method", "member", "private member", "protected member", "public member",
                "class member", "constant member", "constexpr variable")


def last_part(scope):
    return scope.rpartition("::")[2]


class Conflicts:
    """Whether a new name would make a use answer to another thing than before, found with
    ctags' functions (their first and last lines), locals and parameters, and the tokens of the
    files as they are before the rename."""

    def __init__(self, tags, defined, bytes_of):
        self.defined = defined
        self.classes = {t[0] for t in tags if t[1] in ("class", "struct", "union")}
        self.bytes_of = bytes_of
        self.locals = collections.defaultdict(list)     # (file, function, name) -> lines
        self.functions = collections.defaultdict(list)  # file -> (function, first, last)
        for name, kind, scope, path, line, end in tags:
            if kind in ("local", "parameter"):
                self.locals[(path, scope, name)].append(line)
            elif kind == "function" and end:
                self.functions[path].append((f"{scope}::{name}" if scope else name, line, end))
        self.tokens = {}

    def unqualified_lines(self, path, name):
        """The lines where the file, as it is now, says name without x., x-> or X:: before."""
        if path not in self.tokens:
            text = self.bytes_of(path).decode("utf-8", "replace")
            sig = cxxlex.significant(cxxlex.lex(text))
            starts = [0] + [m.end() for m in re.finditer("\n", text)]
            found = collections.defaultdict(list)
            for i, t in enumerate(sig):
                if t.kind == "ident" and not (i and sig[i - 1].text in (".", "->", "::")):
                    found[t.text].append(bisect.bisect_right(starts, t.start))
            self.tokens[path] = found
        return self.tokens[path].get(name, [])

    def check(self, kind, scope, new, uses, root):
        for r in uses:
            path = os.path.relpath(os.path.realpath(r["FilePath"]), root)
            data = self.bytes_of(path)
            before = data[max(0, r["Offset"] - 8):r["Offset"]]
            after = data[r["Offset"] + r["Length"]:r["Offset"] + r["Length"] + 4]
            if re.search(rb"(\.|->|::)\s*$", before):
                continue  # x.name, x->name, X::name: no local reaches it
            if re.search(rb"[:,]\s*$", before) and re.match(rb"\s*[({]", after):
                continue  # a member initializer: name(value) names the member
            line = data.count(b"\n", 0, r["Offset"]) + 1
            for function, first, last in self.functions.get(path, []):
                if not first <= line <= last:
                    continue
                if any(at <= line for at in self.locals.get((path, function, new), [])):
                    return f"{path}:{line} (a local '{new}')"
                owner = function.rpartition("::")[0]
                if kind == "function" and owner and owner != scope and \
                        last_part(owner) in self.classes and (new, owner) in self.defined:
                    return f"{path}:{line} (a member '{new}' of {owner})"
        if kind in MEMBER_KINDS and scope:
            # In the class's own functions, a name said today that means something else (a
            # variable of the file, a free function) would come to mean the member.
            for path, functions in self.functions.items():
                lines = None
                for function, first, last in functions:
                    if last_part(function.rpartition("::")[0]) != last_part(scope):
                        continue
                    if lines is None:
                        lines = self.unqualified_lines(path, new)
                    for line in lines:
                        if first <= line <= last and \
                                not self.locals.get((path, function, new)):
                            return f"{path}:{line} (another '{new}' said in {function})"
        return None


def tidy_renames(checkout, diagnostics, tags, defined):
    """The replacements clang-tidy proposes (at byte offsets), and the renames they make."""
    tags_at = {(t[3], t[4], t[0]): t[2] for t in tags}
    locals_in = collections.defaultdict(lambda: collections.defaultdict(list))
    functions_in = collections.defaultdict(list)
    for name, tag_kind, tag_scope, path, line, end in tags:
        if tag_kind in ("local", "parameter"):
            locals_in[path][(tag_scope, name)].append(line)
        elif tag_kind == "function" and end:
            functions_in[path].append((f"{tag_scope}::{name}" if tag_scope else name, line, end))
    root = os.path.realpath(checkout)
    replacements = {}  # (file, offset) -> (length, text, old)
    entries, refused = [], []
    cache = {}

    def bytes_of(path):
        if path not in cache:
            with open(os.path.join(root, path), "rb") as f:
                cache[path] = f.read()
        return cache[path]

    def line_at(path, offset):
        return bytes_of(path).count(b"\n", 0, offset) + 1

    # One declaration is diagnosed once per file that includes it: it is renamed everywhere
    # or nowhere.
    by_decl = collections.defaultdict(list)
    for d in diagnostics:
        if d.get("DiagnosticName") != "readability-identifier-naming":
            continue
        message = d["DiagnosticMessage"]
        m = MESSAGE.match(message["Message"])
        if not m:
            continue
        decl = os.path.relpath(os.path.realpath(message["FilePath"]), root)
        by_decl[(decl, message["FileOffset"])].append((m.groups(), message))
    plan = []
    for (decl, offset), found in by_decl.items():
        (kind, old, rest), _ = found[0]
        line = line_at(decl, offset)
        reps = [r for _, message in found for r in (message.get("Replacements") or [])]
        if not reps or any(not message.get("Replacements") for _, message in found):
            refused.append((decl, line, old, kind, rest))
            continue
        scope = tags_at.get((decl, line, old), "")
        new = override_for(old, scope, decl) or reps[0]["ReplacementText"]
        plan.append((decl, offset, line, kind, old, scope, new, reps))
    # The names of each scope after the rename: what stays, and what is renamed.
    renamed = {(old, scope) for _, _, _, _, old, scope, _, _ in plan}
    after = collections.Counter((n, s) for n, s in defined if (n, s) not in renamed)
    olds_of = collections.defaultdict(set)
    for _, _, _, _, old, scope, new, _ in plan:
        olds_of[(new, scope)].add(old)
    conflicts = Conflicts(tags, set(after) | set(olds_of), bytes_of)
    for decl, offset, line, kind, old, scope, new, reps in plan:
        if new == old:
            continue
        if after[(new, scope)] or len(olds_of[(new, scope)]) > 1:
            refused.append((decl, line, old, kind, f"; '{new}' is taken in {scope or 'its scope'}"
                            " (choose a name in OVERRIDES)"))
            continue
        uses = [r for r in reps if not (r["Offset"] == offset and
                                        os.path.realpath(r["FilePath"]) ==
                                        os.path.join(root, decl))]
        hidden = conflicts.check(kind, scope, new, uses, root)
        if hidden:
            refused.append((decl, line, old, kind, f"; at {hidden} another thing would answer"
                            " to it (choose a name in OVERRIDES)"))
            continue
        entries.append(Entry(old, new, kind, scope, decl))
        for r in reps:
            path = os.path.relpath(os.path.realpath(r["FilePath"]), root)
            found = bytes_of(path)[r["Offset"]:r["Offset"] + r["Length"]]
            if found != old.encode():
                refused.append((path, line_at(path, r["Offset"]), old, kind,
                                f" (clang-tidy's offset holds {found!r})"))
                continue
            key = (path, r["Offset"])
            value = (r["Length"], new.encode(), old)
            if replacements.get(key, value) != value:
                refused.append((path, line_at(path, r["Offset"]), old, kind,
                                " (two renames meet here)"))
            replacements[key] = value
    per_file = collections.defaultdict(list)
    for (path, offset), (length, new, old) in replacements.items():
        per_file[path].append((offset, length, new))
    return per_file, entries, refused


def apply_byte_edits(checkout, rel, edits, dry_run):
    path = os.path.join(checkout, rel)
    with open(path, "rb") as f:
        data = f.read()
    out, last = [], 0
    for start, length, new in sorted(edits):
        if start < last:
            continue
        out += [data[last:start], new]
        last = start + length
    out.append(data[last:])
    if not dry_run:
        with open(path, "wb") as f:
            f.write(b"".join(out))


# ---- the run --------------------------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("checkout")
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--build", help="build folder to configure (default CHECKOUT/build-rename)")
    parser.add_argument("--skip-tidy", action="store_true",
                        help="only the token steps (1, 3, 4): no build folder, no clang-tidy")
    parser.add_argument("--dry-run", action="store_true", help="change no file, only report")
    args = parser.parse_args()
    checkout = os.path.realpath(args.checkout)
    build = os.path.realpath(args.build or os.path.join(checkout, "build-rename"))
    # What this run renames is kept in its build folder, so that a second run on the same
    # checkout (after a merge of code in the old names) renames the old names it still calls.
    global MAP_FILE
    MAP_FILE = os.path.join(build, "renames.tsv")
    os.makedirs(build, exist_ok=True)
    files = git_files(checkout)
    docs = [d for d in DOCS if os.path.exists(os.path.join(checkout, d))]
    protected = object_names(checkout, files)
    known = load_map(MAP_FILE)
    hand = load_map(HAND_FILE, hand=True)
    problems = []
    changed = set()
    compiled = set()  # files clang-tidy read through: their code is left as it renamed it

    def seen_lines(rel, text):
        """None: every line is renamed as tokens; else only these lines."""
        if rel not in compiled:
            return None
        return windows_lines(text)

    def token_step(entries, label, everywhere):
        names = Names(ctags(checkout, files))
        count = 0
        for rel in files:
            text = read(checkout, rel)
            by_old = applicable(entries, rel)
            only = None if everywhere else seen_lines(rel, text)
            seen = names.for_file(rel)
            new = rename_code(text, by_old, seen, problems, rel, only)
            new = rename_comments(new, by_old, seen, protected)
            if new != text:
                write(checkout, rel, new, args.dry_run)
                changed.add(rel)
                count += 1
        for rel in docs:
            text = read(checkout, rel)
            new = rename_markdown(text, applicable(entries, "-"), names, protected)
            if new != text:
                write(checkout, rel, new, args.dry_run)
                changed.add(rel)
                count += 1
        print(f"{label}: {count} files changed")

    # 1. What earlier runs renamed: code merged since may still call the old names.
    if known:
        token_step(known, "step 1 (earlier renames)", everywhere=True)

    # 2. clang-tidy.
    fresh = []
    refused = []
    if not args.skip_tidy:
        tags = ctags(checkout, files)
        defined = {(t[0], t[2]) for t in tags if t[1] in VALUE_KINDS | TYPE_KINDS}
        builds = [build]
        configure(checkout, build, fuzz=False)
        generate(build, args.jobs)
        fuzz_build = build + "-fuzz"
        try:
            configure(checkout, fuzz_build, fuzz=True)
            builds.append(fuzz_build)
        except subprocess.CalledProcessError:
            print("no fuzz build (clang++ missing?): fuzz/ is renamed as tokens", file=sys.stderr)
        for b in builds:
            compiled.update(os.path.relpath(u, checkout) for u in translation_units(checkout, b))
        # The headers the compiled files include (all but the Windows-only ones).
        compiled.update(f for f in files if f.endswith((".h", ".hpp")) and
                        not UNSEEN_PATHS.search(f))
        with tempfile.TemporaryDirectory() as workdir:
            diagnostics, shadows_before = run_tidy(checkout, builds, args.jobs, workdir)
        per_file, fresh, refused = tidy_renames(checkout, diagnostics, tags, defined)
        for rel, edits in per_file.items():
            apply_byte_edits(checkout, rel, edits, args.dry_run)
            changed.add(rel)
        print(f"step 2 (clang-tidy): {len(fresh)} declarations in {len(per_file)} files")
    refused_names = {r[2] for r in refused}
    builds = locals().get("builds", [])

    # 3. What the compiler did not see: the names renamed above, and the names defined where it
    #    did not look (found by ctags).
    tags = ctags(checkout, files)
    names = Names(tags)
    unseen = []
    texts = {}
    for name, kind, scope, path, line, _ in tags:
        if kind not in VALUE_KINDS or not is_old_style(name) or name in refused_names:
            continue
        seen = names.for_file(path)
        if path not in texts:
            texts[path] = read(checkout, path)
            texts[path + "#lines"] = seen_lines(path, texts[path])
        only = texts[path + "#lines"]
        if only is not None and line not in only:
            continue  # clang-tidy saw it and left it: not ours, or refused
        owner = [x for x in scope.split("::") if x and not x.startswith("__anon")]
        in_class = kind in ("function", "prototype", "member") and owner and \
            owner[-1] in seen.types and owner[-1] not in seen.namespaces
        if name in seen.macros or (name in seen.types and not in_class):
            continue
        if foreign(texts[path], name, seen):
            continue  # std::string_view, Qt::Orientation: ctags took a type for a name
        entry_kind = {"prototype": "function", "local": "local variable"}.get(kind, kind)
        if in_class and kind != "member":
            entry_kind = "method"
        if in_class and name == owner[-1]:
            continue  # a constructor
        unseen.append(Entry(name, camel_back(name, scope, path), entry_kind, scope, path))
    if unseen:
        print("step 3: names the compiler did not see (renamed as tokens):")
        for name in sorted({e.old for e in unseen}):
            where = sorted({e.file for e in unseen if e.old == name})
            print(f"  {name} -> {next(e.new for e in unseen if e.old == name)}  ({', '.join(where[:3])}"
                  f"{', ...' if len(where) > 3 else ''})")
    all_entries = [e for e in known + fresh + unseen if e.old not in refused_names] + hand
    token_step(all_entries, "step 3/4 (tokens, comments, docs)", everywhere=False)

    # 5. What is left.
    save_map(known + fresh + unseen, args.dry_run)
    for e in fresh + unseen + hand:
        if e.kind == "function" and e.new in STD_NAMES:
            problems.append(f"{e.file}: function '{e.old}' is now '{e.new}', as std::{e.new} is"
                            " named: a call with an argument of std's may reach std's (look)")
    if not args.skip_tidy and not args.dry_run:
        # A name that now hides another (a field renamed to a parameter's name) compiles and
        # does something else: the compiler's shadow warnings before and after tell.
        with tempfile.TemporaryDirectory() as workdir:
            _, shadows_after = run_tidy(checkout, builds, args.jobs, workdir, naming=False)
        for (path, line, check), message in sorted(shadows_after.items()):
            if (path, line, check) not in shadows_before:
                problems.append(f"{path}:{line}: new warning: {message} [{check}]")
    for path, line, old, kind, rest in sorted(set(refused)):
        problems.append(f"{path}:{line}: {kind} '{old}' not renamed by clang-tidy{rest}")
    tags = ctags(checkout, files)
    names = Names(tags)
    for name, kind, scope, path, line, _ in tags:
        seen = names.for_file(path)
        if kind in VALUE_KINDS and is_old_style(name) and name not in seen.types and \
                name not in seen.enumerators and not foreign(read(checkout, path), name, seen):
            problems.append(f"{path}:{line}: {kind} '{name}' is still in the old style")
    if problems:
        print(f"\n{len(set(problems))} things for a person:")
        for p in sorted(set(problems)):
            print("  " + p)
    print(f"\n{len(changed)} files changed; the renames are kept in {MAP_FILE}")


if __name__ == "__main__":
    main()
