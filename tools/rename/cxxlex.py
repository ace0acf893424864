"""A small C++ lexer: enough to tell identifiers in code from string and character literals,
comments, numbers and #include lines, with the offset of every token, so that a rename touches
only what it means to."""

import re

IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
RAW_PREFIX = re.compile(r'(?:u8|u|U|L)?R"([^()\\ \t\n]{0,16})\(')
ENC_PREFIX = re.compile(r'(?:u8|u|U|L)(?=["\'])')
NUMBER = re.compile(r"\.?[0-9](?:[eEpP][+-]|'[0-9A-Za-z_]|[0-9A-Za-z_.])*")
PUNCT2 = ("::", "->", "<<", ">>", "==", "!=", "<=", ">=", "&&", "||", "++", "--", "##")


class Token:
    __slots__ = ("kind", "text", "start")

    def __init__(self, kind, text, start):
        self.kind = kind  # ident, punct, string, char, number, comment, include, space
        self.text = text
        self.start = start

    def __repr__(self):
        return f"Token({self.kind!r}, {self.text!r}, {self.start})"


def _quoted_end(src, i, quote):
    """Index just past the closing quote of a literal whose opening quote is at i."""
    n = len(src)
    j = i + 1
    while j < n:
        c = src[j]
        if c == "\\":
            j += 2
            continue
        if c == quote or c == "\n":
            return j + 1
        j += 1
    return n


def _line_start(src, i):
    """True when only blanks stand between the start of i's line and i."""
    j = i - 1
    while j >= 0 and src[j] in " \t":
        j -= 1
    return j < 0 or src[j] == "\n"


def lex(src):
    tokens = []
    i, n = 0, len(src)
    while i < n:
        c = src[i]
        if c in " \t\r\n\f\v" or (c == "\\" and src.startswith("\\\n", i)):
            j = i
            while j < n and (src[j] in " \t\r\n\f\v" or src.startswith("\\\n", j)):
                j += 2 if src[j] == "\\" else 1
            tokens.append(Token("space", src[i:j], i))
            i = j
            continue
        if src.startswith("//", i):
            j = i
            while True:
                e = src.find("\n", j)
                if e < 0:
                    e = n
                    break
                if src[e - 1] == "\\":  # a line comment continued by a backslash
                    j = e + 1
                    continue
                break
            tokens.append(Token("comment", src[i:e], i))
            i = e
            continue
        if src.startswith("/*", i):
            e = src.find("*/", i + 2)
            e = n if e < 0 else e + 2
            tokens.append(Token("comment", src[i:e], i))
            i = e
            continue
        if c == "#" and _line_start(src, i):
            m = re.compile(r"#\s*(include|include_next|import|error|warning|pragma)\b").match(src, i)
            if m:
                # The whole directive: a header's name or a message is no code to rename.
                j = i
                while True:
                    e = src.find("\n", j)
                    if e < 0:
                        e = n
                        break
                    if src[e - 1] == "\\":
                        j = e + 1
                        continue
                    break
                tokens.append(Token("include", src[i:e], i))
                i = e
                continue
        m = RAW_PREFIX.match(src, i)
        if m and (i == 0 or not (src[i - 1].isalnum() or src[i - 1] == "_")):
            end = src.find(")" + m.group(1) + '"', m.end())
            end = n if end < 0 else end + len(m.group(1)) + 2
            tokens.append(Token("string", src[i:end], i))
            i = end
            continue
        m = ENC_PREFIX.match(src, i)
        if m and (i == 0 or not (src[i - 1].isalnum() or src[i - 1] == "_")):
            q = src[m.end()]
            end = _quoted_end(src, m.end(), q)
            tokens.append(Token("string" if q == '"' else "char", src[i:end], i))
            i = end
            continue
        if c.isalpha() or c == "_":
            m = IDENT.match(src, i)
            tokens.append(Token("ident", m.group(0), i))
            i = m.end()
            continue
        if c.isdigit() or (c == "." and i + 1 < n and src[i + 1].isdigit()):
            m = NUMBER.match(src, i)
            tokens.append(Token("number", m.group(0), i))
            i = m.end()
            continue
        if c == '"':
            end = _quoted_end(src, i, '"')
            tokens.append(Token("string", src[i:end], i))
            i = end
            continue
        if c == "'":
            end = _quoted_end(src, i, "'")
            tokens.append(Token("char", src[i:end], i))
            i = end
            continue
        two = src[i:i + 2]
        if two in PUNCT2:
            tokens.append(Token("punct", two, i))
            i += 2
            continue
        tokens.append(Token("punct", c, i))
        i += 1
    return tokens


def significant(tokens):
    """The tokens that are code: no blanks, no comments."""
    return [t for t in tokens if t.kind not in ("space", "comment")]
