#!/usr/bin/env python3
# accessible_names.py ADDRESS [--tables]: the names of everything the programs on the accessibility bus at
# ADDRESS show (window titles, labels, buttons; with --tables the cells of tables too), one a line, read over
# AT-SPI with gdbus. A table's cells are one call each: the list of events holds hundreds.
import re
import subprocess
import sys

address = sys.argv[1]
tables = '--tables' in sys.argv[2:]


def call(dest, path, method, *args):
    result = subprocess.run(['gdbus', 'call', '--address', address, '--dest', dest, '--object-path', path,
                             '--method', method, *args], capture_output=True, text=True, timeout=10)
    return result.stdout.strip()


def children(dest, path):
    return re.findall(r"\('([^']*)', (?:objectpath )?'([^']*)'\)", call(dest, path, 'org.a11y.atspi.Accessible.GetChildren'))


def name(dest, path):
    reply = call(dest, path, 'org.freedesktop.DBus.Properties.Get', 'org.a11y.atspi.Accessible', 'Name')
    found = re.fullmatch(r"\(<'(.*)'>,\)", reply) or re.fullmatch(r'\(<"(.*)">,\)', reply)
    return found.group(1) if found else ''


def walk(dest, path, seen, depth=0):
    if (dest, path) in seen or depth > 30:
        return
    seen.add((dest, path))
    text = name(dest, path)
    if text:
        print(text)
    if not tables and call(dest, path, 'org.a11y.atspi.Accessible.GetRoleName') == "('table',)":
        return
    for child in children(dest, path):
        walk(*child, seen, depth + 1)


seen = set()
for application in children('org.a11y.atspi.Registry', '/org/a11y/atspi/accessible/root'):
    walk(*application, seen)
