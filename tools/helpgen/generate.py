#!/usr/bin/env python3
"""Writes the sample installation's help pages (sdk/Help/) from the keyword files and the texts in
tools/helpgen/text/. The pages are committed; run this after changing a text, an example source or a
keyword file, and commit what it writes.

usage: generate.py [--check] [--root DIR]
  --check  write nothing; name every page that differs from what would be written and exit 1 if any
  --root   the source tree (default: two folders above this script)

Text files (one a category, named after its folder under Help/commands/, plus _common.txt for terms
that every category shares) hold blocks:

  @category PLACE           the category's introduction (paragraphs); PLACE orders the contents
  @term NAME                the description of a parameter name used by several commands
  @command KEYWORD          one command:
    syntax: TEXT              the syntax shown (repeatable); default: built from the keyword file
    param NAME: TEXT          one parameter (default: the @term of that name)
    returns: TEXT             what a function gives back (required for functions)
    see: NAME, NAME           related commands
    code:                     a short snippet: the lines after it, indented by four blanks
    example: TEXT             the runnable example NAME.qxa beside the page, and what it shows
    other lines               the description; a blank line starts a new paragraph
In texts, {NAME} links to a command's page and `text` is code.
"""
import argparse
import html
import os
import re
import sys
import urllib.parse
from dataclasses import dataclass, field
from pathlib import Path


class HelpError(Exception):
    pass


@dataclass
class Command:
    keyword: str
    page: str  # relative to Help/, '/' separated, as the keyword file names it
    syntax: str  # as in the keyword file
    category: "Category" = None
    shown_syntax: list = field(default_factory=list)
    description: list = field(default_factory=list)  # paragraphs
    params: dict = field(default_factory=dict)
    returns: str = ""
    see: list = field(default_factory=list)
    code: list = field(default_factory=list)
    example: str = ""
    documented: bool = False

    @property
    def is_function(self):
        return self.syntax.startswith("(")

    @property
    def folder(self):
        return self.page.rsplit("/", 1)[0]

    @property
    def base(self):
        return self.page.rsplit("/", 1)[1][: -len(".htm")]


@dataclass
class Category:
    title: str
    folder: str  # relative to Help/
    commands: list = field(default_factory=list)
    intro: list = field(default_factory=list)
    terms: dict = field(default_factory=dict)
    place: int = 0


# ---------------------------------------------------------------------------------------------------
# Reading


def read_keyword_files(keyword_folder):
    categories, commands = [], {}
    for ini in sorted(keyword_folder.glob("*.ini")):
        category = None
        for raw in ini.read_text(encoding="cp1252").splitlines():
            line = raw.strip()
            if not line:
                continue
            if line.startswith("["):
                category = Category(line.strip("[]"), "")
                categories.append(category)
                continue
            keyword, page, *syntax = line.split("=")
            command = Command(keyword.upper(), page.replace("\\", "/"), "".join(syntax))
            if category is None:
                raise HelpError(f"{ini.name}: {keyword} comes before a [category] line")
            folder = command.folder
            if category.folder and category.folder != folder:
                raise HelpError(f"{ini.name}: {keyword} lies outside the category's folder {category.folder}")
            category.folder = folder
            command.category = category
            category.commands.append(command)
            commands[command.keyword] = command
    return categories, commands


def read_blocks(path):
    """Yields (kind, name, lines) for each @block of a text file."""
    kind = name = None
    lines = []
    for raw in path.read_text(encoding="utf-8").splitlines():
        if raw.startswith("#"):
            continue
        if raw.startswith("@"):
            if kind:
                yield kind, name, lines
            head = raw[1:].split(" ", 1)
            kind, name, lines = head[0], head[1].strip() if len(head) > 1 else "", []
        elif kind:
            lines.append(raw.rstrip())
        elif raw.strip():
            raise HelpError(f"{path.name}: text before the first @block: {raw}")
    if kind:
        yield kind, name, lines


def paragraphs(lines):
    out, current = [], []
    for line in lines:
        if line.strip():
            current.append(line.strip())
        elif current:
            out.append(" ".join(current))
            current = []
    if current:
        out.append(" ".join(current))
    return out


KEY = re.compile(r"^(syntax|returns|see|example|code): ?(.*)$|^param ([^:]+):\s*(.*)$")


def read_command_block(command, lines, where):
    text, code_mode, last = [], False, None
    for line in lines:
        if code_mode:
            if line.startswith("    ") or not line.strip():
                command.code.append(line[4:])
                continue
            code_mode = False
        match = KEY.match(line)
        if match and match.group(1) == "code":
            code_mode, last = True, None
        elif match and match.group(1):
            key, value = match.group(1), match.group(2)
            if key == "syntax":
                command.shown_syntax.append(value.rstrip())  # keeps the indentation of block lines
                last = None
                continue
            value = value.strip()
            if key == "returns":
                command.returns = value
            elif key == "see":
                command.see = [s.strip() for s in value.split(",") if s.strip()]
            elif key == "example":
                command.example = value
            last = key if key in ("returns", "example") else None
        elif match:
            command.params[match.group(3).strip()] = match.group(4)
            last = ("param", match.group(3).strip())
        elif line.strip() and line.startswith("  ") and last:
            # a continued field
            if last == "returns":
                command.returns += " " + line.strip()
            elif last == "example":
                command.example += " " + line.strip()
            else:
                command.params[last[1]] += " " + line.strip()
        else:
            last = None
            text.append(line)
    while command.code and not command.code[-1].strip():
        command.code.pop()
    command.description = paragraphs(text)
    if not command.description:
        raise HelpError(f"{where}: {command.keyword} has no description")
    command.documented = True


def read_texts(text_folder, categories, commands):
    by_folder = {c.folder.rsplit("/", 1)[-1]: c for c in categories}
    common = {}
    common_file = text_folder / "_common.txt"
    if common_file.exists():
        for kind, name, lines in read_blocks(common_file):
            if kind != "term":
                raise HelpError(f"_common.txt: only @term blocks belong here, not @{kind}")
            common[name] = " ".join(paragraphs(lines))
    for path in sorted(text_folder.glob("*.txt")):
        if path.name == "_common.txt":
            continue
        category = by_folder.get(path.stem)
        if category is None:
            raise HelpError(f"{path.name}: no keyword file has a category in commands/{path.stem}")
        category.terms = dict(common)
        for kind, name, lines in read_blocks(path):
            if kind == "category":
                if not name.isdigit():
                    raise HelpError(f"{path.name}: @category needs its place in the contents, a number")
                category.intro = paragraphs(lines)
                category.place = int(name)
            elif kind == "term":
                category.terms[name] = " ".join(paragraphs(lines))
            elif kind == "command":
                command = commands.get(name.upper())
                if command is None or command.category is not category:
                    raise HelpError(f"{path.name}: {name} is no command of {category.title}")
                if command.documented:
                    raise HelpError(f"{path.name}: {name} is described twice")
                read_command_block(command, lines, path.name)
            else:
                raise HelpError(f"{path.name}: unknown block @{kind}")
    missing = [c.keyword for c in commands.values() if not c.documented]
    if missing:
        raise HelpError("commands without a description: " + ", ".join(missing))


# ---------------------------------------------------------------------------------------------------
# Checking what the texts say against the keyword files


def syntax_parameters(syntax):
    inner = syntax.strip()
    if inner.startswith("(") and inner.endswith(")"):
        inner = inner[1:-1]
    return [p.strip() for p in inner.split(",") if p.strip()]


def parameter_list(command):
    """(name, description) for each parameter, in the order of the syntax."""
    if command.shown_syntax:
        names = list(command.params)
    else:
        names = syntax_parameters(command.syntax)
        extra = [p for p in command.params if p not in names]
        if extra:
            raise HelpError(f"{command.keyword}: parameters not in its syntax: {', '.join(extra)}")
    out = []
    for name in names:
        text = command.params.get(name) or command.category.terms.get(name)
        if not text:
            raise HelpError(f"{command.keyword}: parameter '{name}' is not described")
        out.append((name, text))
    return out


def check_command(command, commands):
    if command.is_function and not command.returns:
        raise HelpError(f"{command.keyword}: a function needs 'returns:'")
    for name in command.see:
        if name.upper() not in commands:
            raise HelpError(f"{command.keyword}: see-also names no command: {name}")


# ---------------------------------------------------------------------------------------------------
# Writing


def rel(from_page, to_page):
    """The link from one page to another, both relative to Help/."""
    return os.path.relpath(to_page, os.path.dirname(from_page) or ".").replace(os.sep, "/")


def href(from_page, to_page):
    # '#' in "#constant.htm" would start a fragment: every character but the separators is quoted
    return html.escape(urllib.parse.quote(rel(from_page, to_page), safe="/"), quote=True)


def inline(text, here, commands):
    """Escapes a text and turns {NAME} into links and `x` into code."""
    out, pos = [], 0
    for match in re.finditer(r"\{([^{}]+)\}|`([^`]+)`", text):
        out.append(html.escape(text[pos : match.start()], quote=False))
        if match.group(1):
            name = match.group(1)
            target = commands.get(name.upper())
            if target is None:
                raise HelpError(f"{here}: {{{name}}} names no command")
            out.append(f'<a href="{href(here, target.page)}">{html.escape(name, quote=False)}</a>')
        else:
            out.append(f"<code>{html.escape(match.group(2), quote=False)}</code>")
        pos = match.end()
    out.append(html.escape(text[pos:], quote=False))
    return "".join(out)


def head(title, here, extra=""):
    return (
        "<!DOCTYPE html>\n<html>\n<head>\n"
        '<meta charset="utf-8">\n'
        f"<title>{html.escape(title, quote=False)}</title>\n"
        f'<link rel="stylesheet" type="text/css" href="{href(here, "style.css")}">\n'
        f"{extra}</head>\n<body>\n"
    )


TAIL = "</body>\n</html>\n"


def nav(here, trail):
    """A line of links back up: trail is [(page or None, text)]."""
    parts = [f'<a href="{href(here, "main.htm")}">Contents</a>']
    for page, text in trail:
        parts.append(f'<a href="{href(here, page)}">{html.escape(text, quote=False)}</a>' if page else html.escape(text))
    return '<p class="nav">' + " &rsaquo; ".join(parts) + "</p>\n"


def shown_syntax(command):
    if command.shown_syntax:
        return command.shown_syntax
    if command.is_function:
        result = "Result$" if command.keyword.endswith("$") else "Result"
        return [f"{result} = {command.keyword}{command.syntax}"]
    return [f"{command.keyword} {command.syntax}".rstrip()]


def summary(command):
    first = command.description[0]
    end = re.search(r"\.(\s|$)", first)
    return first[: end.start() + 1] if end else first


# Colours the example sources as the editor does: keywords, strings, comments and numbers.
class Colourer:
    def __init__(self, commands):
        words = sorted(list(commands) + ["AS", "THEN", "TO", "ELSEIF"], key=len, reverse=True)
        self.pattern = re.compile("|".join(re.escape(w) for w in words), re.IGNORECASE)

    @staticmethod
    def word_char(c):
        return c.isalnum() or c in "_$#"

    def line(self, text, state):
        out, i, n, statement_start = [], 0, len(text), True
        if state["remblock"]:
            if text.strip().upper().startswith("REMEND"):
                state["remblock"] = False
            return f'<span class="rem">{html.escape(text, quote=False)}</span>'
        while i < n:
            c = text[i]
            rest = text[i:]
            if c == "`" or rest.startswith("//") or (statement_start and re.match(r"rem(\s|$)", rest, re.I)):
                out.append(f'<span class="rem">{html.escape(rest, quote=False)}</span>')
                break
            if statement_start and re.match(r"remstart\b", rest, re.I):
                state["remblock"] = True
                out.append(f'<span class="rem">{html.escape(rest, quote=False)}</span>')
                break
            if c == '"':
                end = text.find('"', i + 1)
                end = n if end < 0 else end + 1
                out.append(f'<span class="str">{html.escape(text[i:end], quote=False)}</span>')
                i, statement_start = end, False
                continue
            if self.word_char(c) and (i == 0 or not self.word_char(text[i - 1])):
                match = self.pattern.match(text, i)
                if match and (match.end() == n or not self.word_char(text[match.end()]) or match.group().endswith("$")):
                    out.append(f'<span class="kw">{html.escape(match.group(), quote=False)}</span>')
                    i, statement_start = match.end(), False
                    continue
                end = i
                while end < n and self.word_char(text[end]):
                    end += 1
                word = text[i:end]
                cls = "num" if re.fullmatch(r"\d+(\.\d+)?", word) else None
                out.append(f'<span class="{cls}">{word}</span>' if cls else html.escape(word, quote=False))
                i, statement_start = end, False
                continue
            if c == ":":
                statement_start = True
            elif not c.isspace():
                statement_start = False
            out.append(html.escape(c, quote=False))
            i += 1
        return "".join(out)

    def block(self, lines):
        state = {"remblock": False}
        return "\n".join(self.line(l, state) for l in lines)


def command_page(command, commands, colourer):
    here = command.page
    out = [head(command.keyword, here), nav(here, [(command.category.folder + "/index.htm", command.category.title)])]
    out.append(f"<h1>{html.escape(command.keyword, quote=False)}</h1>\n")
    out.append('<pre class="syntax">' + "\n".join(html.escape(s, quote=False) for s in shown_syntax(command)) + "</pre>\n")
    for text in command.description:
        out.append(f"<p>{inline(text, here, commands)}</p>\n")
    params = parameter_list(command)
    if params:
        out.append('<h2>Parameters</h2>\n<table class="params">\n')
        for name, text in params:
            out.append(f'<tr><td class="param">{html.escape(name, quote=False)}</td><td>{inline(text, here, commands)}</td></tr>\n')
        out.append("</table>\n")
    if command.returns:
        out.append(f"<h2>Returns</h2>\n<p>{inline(command.returns, here, commands)}</p>\n")
    if command.code:
        out.append(f'<h2>Example</h2>\n<pre class="code">{colourer.block(command.code)}</pre>\n')
    if command.example:
        example = f"{command.folder}/{command.base}.qxa.htm"
        out.append(
            f'<p class="run">Runnable example: <a href="{href(here, example)}">{html.escape(command.base, quote=False)}.qxa</a>'
            f" &mdash; {inline(command.example, here, commands)}</p>\n"
        )
    if command.see:
        links = " &middot; ".join(
            f'<a href="{href(here, commands[n.upper()].page)}">{html.escape(commands[n.upper()].keyword, quote=False)}</a>'
            for n in command.see
        )
        out.append(f'<h2>See also</h2>\n<p class="see">{links}</p>\n')
    out.append(TAIL)
    return "".join(out)


def example_page(command, source_lines, commands, colourer):
    here = f"{command.folder}/{command.base}.qxa.htm"
    title = f"{command.keyword} example"
    out = [
        head(title, here),
        nav(here, [(command.category.folder + "/index.htm", command.category.title), (command.page, command.keyword)]),
        f"<h1>{html.escape(title, quote=False)}</h1>\n",
        f"<p>{inline(command.example, here, commands)}</p>\n",
        '<p class="run">Press <b>F5</b> to compile and run this example, or <b>F4</b> to compile it only. '
        f"Its source is the file <code>{html.escape(command.base, quote=False)}.qxa</code> beside this page.</p>\n",
        f'<pre class="code">{colourer.block(source_lines)}</pre>\n',
        f'<p class="see">Back to <a href="{href(here, command.page)}">{html.escape(command.keyword, quote=False)}</a></p>\n',
        TAIL,
    ]
    return "".join(out)


def category_page(category, commands):
    here = category.folder + "/index.htm"
    out = [head(category.title, here), nav(here, []), f"<h1>{html.escape(category.title, quote=False)}</h1>\n"]
    for text in category.intro:
        out.append(f"<p>{inline(text, here, commands)}</p>\n")
    out.append('<table class="commands">\n')
    for command in category.commands:
        example = ""
        if command.example:
            example = f' <a class="ex" href="{href(here, command.folder + "/" + command.base + ".qxa.htm")}">example</a>'
        out.append(
            f'<tr><td class="cmd"><a href="{href(here, command.page)}">{html.escape(command.keyword, quote=False)}</a></td>'
            f"<td>{inline(summary(command), here, commands)}{example}</td></tr>\n"
        )
    out.append("</table>\n" + TAIL)
    return "".join(out)


def examples_page(categories, commands):
    here = "examples.htm"
    out = [head("Example programs", here), nav(here, []), "<h1>Example programs</h1>\n"]
    out.append(
        "<p>Each of these pages shows a small program that you can build and run from the help: open the page "
        "and press <b>F5</b>. While an example page is the active tab, the compile commands build the example "
        "instead of your project.</p>\n"
    )
    for category in categories:
        with_example = [c for c in category.commands if c.example]
        if not with_example:
            continue
        out.append(f"<h2>{html.escape(category.title, quote=False)}</h2>\n<table class=\"commands\">\n")
        for command in with_example:
            page = f"{command.folder}/{command.base}.qxa.htm"
            out.append(
                f'<tr><td class="cmd"><a href="{href(here, page)}">{html.escape(command.keyword, quote=False)}</a></td>'
                f"<td>{inline(command.example, here, commands)}</td></tr>\n"
            )
        out.append("</table>\n")
    out.append(TAIL)
    return "".join(out)


def az_index(commands, here):
    groups = {}
    for command in sorted(commands.values(), key=lambda c: c.keyword):
        first = command.keyword[0]
        groups.setdefault(first if first.isalpha() else "#", []).append(command)
    letters = sorted(groups, key=lambda k: (k != "#", k))
    out = ['<p class="letters">' + " ".join(f'<a href="#az-{k if k != "#" else "sym"}">{html.escape(k)}</a>' for k in letters) + "</p>\n"]
    columns = 3
    for letter in letters:
        anchor = letter if letter != "#" else "sym"
        out.append(f'<h3><a name="az-{anchor}"></a>{html.escape(letter)}</h3>\n<table class="az">\n')
        group = groups[letter]
        rows = (len(group) + columns - 1) // columns
        for r in range(rows):
            cells = []
            for c in range(columns):
                k = c * rows + r
                if k < len(group):
                    cmd = group[k]
                    cells.append(f'<td><a href="{href(here, cmd.page)}">{html.escape(cmd.keyword, quote=False)}</a></td>')
                else:
                    cells.append("<td></td>")
            out.append("<tr>" + "".join(cells) + "</tr>\n")
        out.append("</table>\n")
    return "".join(out)


def main_page(template, categories, commands):
    here = "main.htm"
    rows = []
    for category in categories:
        intro = inline(category.intro[0], here, commands) if category.intro else ""
        rows.append(
            f'<tr><td class="cmd"><a href="{href(here, category.folder + "/index.htm")}">{html.escape(category.title, quote=False)}</a></td>'
            f"<td>{intro}</td></tr>\n"
        )
    text = template.replace("@HEAD@", head("Qubrix Professional Help", here).rstrip("\n"))
    text = text.replace("@CATEGORIES@", '<table class="commands">\n' + "".join(rows) + "</table>")
    text = text.replace("@AZ@", az_index(commands, here).rstrip("\n"))
    text = text.replace("@COUNT@", str(len(commands)))
    text = text.replace("@EXAMPLES@", str(sum(1 for c in commands.values() if c.example)))
    return text


def check_links(help_folder, pages):
    """Every local link of every page leads to a page written here or to a file of the help."""
    for page, text in pages.items():
        for target in re.findall(r'href="([^"#]+)', text):
            if re.match(r"[a-z]+:", target):
                continue
            path = os.path.normpath(os.path.join(os.path.dirname(page), urllib.parse.unquote(html.unescape(target))))
            if path not in pages and not (help_folder / path).exists():
                raise HelpError(f"{page}: the link {target} leads nowhere")


def read_source(path):
    """An example source as the editor reads it: 8-bit text, CR LF or LF line breaks."""
    data = path.read_bytes()
    if b"\r\n" not in data and data.strip():
        raise HelpError(f"{path.name}: example sources are Windows text files with CR LF line breaks")
    return data.decode("cp1252").replace("\r\n", "\n").rstrip("\n").split("\n")


def build(root):
    help_folder = root / "sdk" / "Help"
    text_folder = root / "tools" / "helpgen" / "text"
    categories, commands = read_keyword_files(root / "sdk" / "Editor" / "Keywords")
    read_texts(text_folder, categories, commands)
    colourer = Colourer(commands)
    pages = {}
    sources = set()
    for command in commands.values():
        check_command(command, commands)
        pages[command.page] = command_page(command, commands, colourer)
        if command.example:
            source = help_folder / command.folder / (command.base + ".qxa")
            if not source.exists():
                raise HelpError(f"{command.keyword}: its example source {source.relative_to(root)} is missing")
            sources.add(source)
            pages[f"{command.folder}/{command.base}.qxa.htm"] = example_page(command, read_source(source), commands, colourer)
    categories.sort(key=lambda c: c.place)
    for category in categories:
        if not category.intro:
            raise HelpError(f"{category.title}: no @category introduction")
        pages[category.folder + "/index.htm"] = category_page(category, commands)
    pages["examples.htm"] = examples_page(categories, commands)
    pages["main.htm"] = main_page((text_folder / "main.htm.in").read_text(encoding="utf-8"), categories, commands)
    check_links(help_folder, pages)
    stray = [p for p in (help_folder / "commands").rglob("*.qxa") if p not in sources]
    if stray:
        raise HelpError("example sources that no command names: " + ", ".join(str(p.relative_to(root)) for p in stray))
    return help_folder, pages


def main():
    parser = argparse.ArgumentParser(description="Writes the sample installation's help pages.")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parents[2])
    args = parser.parse_args()
    try:
        help_folder, pages = build(args.root)
    except HelpError as error:
        print(f"generate.py: {error}", file=sys.stderr)
        return 1
    generated = {help_folder / page for page in pages}
    stale = [p for p in (help_folder / "commands").rglob("*.htm") if p not in generated]
    differ = [page for page, text in pages.items() if not (help_folder / page).exists()
              or (help_folder / page).read_text(encoding="utf-8") != text]
    if args.check:
        for page in differ:
            print(f"out of date: {page}")
        for path in stale:
            print(f"not generated: {path.relative_to(help_folder)}")
        return 1 if differ or stale else 0
    for page in differ:
        path = help_folder / page
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(pages[page], encoding="utf-8", newline="\n")
    for path in stale:
        path.unlink()
    print(f"{len(differ)} pages written, {len(stale)} removed, {len(pages)} in all")
    return 0


if __name__ == "__main__":
    sys.exit(main())
