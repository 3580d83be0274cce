#!/usr/bin/python3
"""Reads the tables of a model export back with an independent reader and
compares them with what the host sent.

  read_tables.py dbfread|dbf|csv DIR EXPECTED.json

EXPECTED.json: {"tables": [{"file": NAME, "fields": [[name, type, width], ...],
"records": [[text, ...], ...]}, ...]}, each text as the host sent it. The
xBase readers (python3-dbfread, python3-dbf) check each field's name, type
and width and every record; Python's csv module (backslash as the escape
character) reads each comma-separated file after the commented script that
heads it. Prints one line per difference and exits 1 when there is any.
"""
import csv
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                '..', '..', '..', 'platform', 'xbase', 'tests', 'interop'))
import dbf_peer  # noqa: E402  (its readers and its comparison of stored values)


def dbfread_fields(path):
    import dbfread
    return [[f.name, f.type, f.length] for f in dbfread.DBF(path).fields]


def dbf_fields(path):
    import dbf
    table = dbf.Table(path)
    table.open(dbf.READ_ONLY)
    try:
        return [[n.upper(), chr(table.field_info(n)[0]), table.field_info(n)[1]] for n in table.field_names]
    finally:
        table.close()


def read_xbase(reader, path, table):
    fields = (dbfread_fields if reader == 'dbfread' else dbf_fields)(path)
    if fields != table['fields']:
        print('%s: fields %r, expected %r' % (table['file'], fields, table['fields']))
        return 1
    _, rows = (dbf_peer.read_dbfread if reader == 'dbfread' else dbf_peer.read_dbf)(path)
    kinds = [(name, ftype, 0) for name, ftype, _ in table['fields']]
    status = dbf_peer.compare(kinds, rows, table['records'])
    if status:
        print('(in %s)' % table['file'])
    return status


def read_text(path, table):
    with open(path, newline='', encoding='latin-1') as f:
        text = f.read()
    if text.startswith('/*\n'):
        end = text.find('\n*/\n')
        if end < 0:
            print('%s: the script is not closed' % table['file'])
            return 1
        text = text[end + 4:]
    rows = list(csv.reader(text.splitlines(), quotechar='"', escapechar='\\', doublequote=False, strict=True))
    if rows != table['records']:
        print('%s: rows %r, expected %r' % (table['file'], rows, table['records']))
        return 1
    return 0


def main(argv):
    if len(argv) != 4 or argv[1] not in ('dbfread', 'dbf', 'csv'):
        print(__doc__)
        return 2
    reader, directory = argv[1], argv[2]
    with open(argv[3]) as f:
        tables = json.load(f)['tables']
    status = 0
    for table in tables:
        path = os.path.join(directory, table['file'])
        if not os.path.exists(path):
            print('%s: missing' % table['file'])
            status = 1
        elif reader == 'csv':
            status |= read_text(path, table)
        else:
            status |= read_xbase(reader, path, table)
    return status


if __name__ == '__main__':
    sys.exit(main(sys.argv))
