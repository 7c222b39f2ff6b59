#!/usr/bin/env python3
"""Writes the English help's contents (help/en/karmo_en.qhp) and contents page (help/en/index.html).

The English help has the same groups and pages as the Czech one: the groups and the order of the
pages come from help/karmo.qhp, each page's title from the <title> of its English page in
help/en/pages/. The index holds every English page's title (the window's English caption) and the
extra entries of help/en/keywords.txt (one "name<TAB>page" a line).

Run it after changing the Czech contents or an English page's title:

    python3 help/make_en_contents.py

A page that has no English translation yet keeps its place in the contents under its Czech title and
stays out of the index; the script names such pages. The help test checks that the English contents
follow the Czech ones and carry each English page's own title.
"""
import html
import os
import re
import sys

HELP = os.path.dirname(os.path.abspath(__file__))
EN = os.path.join(HELP, 'en')

# The contents' root and groups: the main menu's items as the English program shows them.
GROUPS = {
    'Nápověda programu Karmo': 'Karmo help',
    'Hlavní okno': 'Main window',
    'Program': 'Program',
    'Registr': 'Register',
    'Číselníky': 'Code lists',
    'Sklad': 'Stock',
    'Prodejna': 'Shop',
    'Služby': 'Services',
    'Účetnictví': 'Accounting',
    'Tisky': 'Prints',
    'Nastavení': 'Settings',
    'Archivace': 'Archive',
    'Karta případu': 'Case card',
    'Nápověda': 'Help',
}
SECTION = re.compile(r'(\s*)<section title="([^"]*)" ref="([^"]*)"(/?)>')


def english_title(page):
    path = os.path.join(EN, page)
    if not os.path.exists(path):
        return None
    with open(path, encoding='utf-8') as f:
        found = re.search(r'<title>(.*?)</title>', f.read(), re.S)
    if not found:
        sys.exit(f'{path}: no <title>')
    return html.unescape(' '.join(found.group(1).split()))


def main():
    with open(os.path.join(HELP, 'karmo.qhp'), encoding='utf-8') as f:
        czech = f.read()
    toc_lines = []
    groups = []
    missing = []
    for line in re.search(r'<toc>\n(.*?)\n\s*</toc>', czech, re.S).group(1).splitlines():
        m = SECTION.match(line)
        if not m:
            toc_lines.append(line)
            continue
        indent, title, ref, leaf = m.groups()
        title = html.unescape(title)
        if leaf:
            page = ref.split('#')[0]
            english = english_title(page)
            if english is None:
                missing.append(page)
                english = title
            groups[-1][1].append((ref, english))
        else:
            english = GROUPS[title]
            if ref != 'index.html':
                groups.append((english, []))
        toc_lines.append(f'{indent}<section title="{html.escape(english)}" ref="{ref}"{leaf}>')

    keywords = []
    for _, entries in groups:
        for ref, _ in entries:
            page = ref.split('#')[0]
            english = english_title(page)
            if english is not None and (english, page) not in keywords:
                keywords.append((english, page))
    extra = os.path.join(EN, 'keywords.txt')
    if os.path.exists(extra):
        with open(extra, encoding='utf-8') as f:
            for line in f:
                if not line.strip() or line.startswith('#'):
                    continue
                name, ref = line.rstrip('\n').split('\t')
                if english_title(ref.split('#')[0]) is not None and (name, ref) not in keywords:
                    keywords.append((name, ref))

    qhp = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!-- Written by help/make_en_contents.py from help/karmo.qhp: change that, then run the script. -->',
           '<QtHelpProject version="1.0">',
           '  <namespace>cz.karmo.help</namespace>',
           '  <virtualFolder>doc</virtualFolder>',
           '  <filterSection>',
           '    <toc>']
    qhp += toc_lines
    qhp += ['    </toc>', '    <keywords>']
    qhp += [f'      <keyword name="{html.escape(n)}" ref="{r}"/>' for n, r in keywords]
    # Every page that exists goes in, so a page translated later needs no change here.
    qhp += ['    </keywords>', '    <files>', '      <file>index.html</file>',
            '      <file>pages/*.html</file>', '    </files>', '  </filterSection>', '</QtHelpProject>', '']
    with open(os.path.join(EN, 'karmo_en.qhp'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(qhp))

    body = []
    for name, entries in groups:
        body.append(f'<h2>{html.escape(name)}</h2>\n<ul>')
        body += [f'<li><a href="{r}">{html.escape(t, quote=False)}</a></li>' for r, t in entries]
        body.append('</ul>')
    index = ('<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n<title>Karmo help</title>\n'
             '</head>\n<body>\n<h1>Karmo help</h1>\n'
             '<p>The help describes the program\'s windows: what a window is for, its buttons, keys and messages. '
             'From every window the help opens with its help button or the F1 key.</p>\n'
             + '\n'.join(body) + '\n</body>\n</html>\n')
    with open(os.path.join(EN, 'index.html'), 'w', encoding='utf-8') as f:
        f.write(index)

    print(f'{sum(len(e) for _, e in groups)} pages in {len(groups)} groups, {len(keywords)} index entries')
    if missing:
        print(f'{len(missing)} pages have no English translation yet and keep their Czech titles:',
              ' '.join(missing))


if __name__ == '__main__':
    main()
