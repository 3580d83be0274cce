#!/usr/bin/python3
"""Independent readers and writers of xBase tables for the interop tests.

  dbf_peer.py read dbfread|dbf TABLE EXPECTED.json
      Reads TABLE with the named Python library and compares every record with
      EXPECTED.json: {"fields": [[name, type, dec], ...], "records": [[raw, ...], ...]},
      raw being the field text as stored (memo fields: the memo text).
  dbf_peer.py write DIR
      Writes tables with python-dbf (dBASE III, FoxPro, Clipper) into DIR, each
      NAME.DBF with NAME.expected.json beside it.
  dbf_peer.py compare DUMP.json EXPECTED.json
      Compares a dump made by the library with what the writer put in.
"""
import datetime
import json
import sys


def norm(ftype, dec, value):
    """One canonical form for a stored text or a value a library returns."""
    if isinstance(value, bytes):
        value = value.decode('ascii')
    if ftype == 'M':
        return '' if value is None else str(value)
    if ftype == 'C':
        return '' if value is None else str(value).rstrip(' \x00')
    if ftype in 'NF':
        if isinstance(value, str):
            value = value.strip()
            if value == '':
                return None
        if value is None:
            return None
        return round(float(value), max(dec, 6))
    if ftype == 'D':
        if isinstance(value, str):
            value = value.strip()
            return None if value == '' else '%s-%s-%s' % (value[0:4], value[4:6], value[6:8])
        if value is None or not value:
            return None
        return value.isoformat()[0:10]
    if ftype == 'L':
        if isinstance(value, str):
            value = value.strip()
            if value in ('', '?'):
                return None
            return value in 'TtYy'
        if value is None:
            return None
        if value is True or value is False:
            return value
        try:
            return bool(value)
        except Exception:
            return None
    return value


def compare(fields, got, expected):
    errors = []
    if len(got) != len(expected):
        errors.append('%d records, expected %d' % (len(got), len(expected)))
    for i, (g, e) in enumerate(zip(got, expected)):
        for (name, ftype, dec), gv, ev in zip(fields, g, e):
            a, b = norm(ftype, dec, gv), norm(ftype, dec, ev)
            if a != b:
                errors.append('record %d field %s: got %r, expected %r' % (i + 1, name, a, b))
    for line in errors[:20]:
        print(line)
    return 1 if errors else 0


def read_dbfread(path):
    import dbfread
    table = dbfread.DBF(path, char_decode_errors='strict', raw=False)
    names = [f.name for f in table.fields]
    return names, [[rec[n] for n in names] for rec in table]


def read_dbf(path):
    import dbf
    table = dbf.Table(path)
    table.open(dbf.READ_ONLY)
    try:
        names = [n.upper() for n in table.field_names]
        rows = [[rec[n] for n in range(len(names))] for rec in table]
    finally:
        table.close()
    return names, rows


def cmd_read(lib, path, expected_path):
    with open(expected_path) as f:
        expected = json.load(f)
    names, rows = (read_dbfread if lib == 'dbfread' else read_dbf)(path)
    want = [f[0] for f in expected['fields']]
    if names != want:
        print('fields %r, expected %r' % (names, want))
        return 1
    return compare(expected['fields'], rows, expected['records'])


# Tables written by python-dbf: (file, dbf type, field specs, records).
def memo(n, seed):
    return ''.join('\n' if i % 61 == 60 else chr(33 + (i * 7 + seed * 13) % 90) for i in range(n))


WRITTEN = [
    ('PYDB3', 'db3', 'NAME C(12); QTY N(6,0); PRICE N(9,2); BORN D; OK L; NOTE M'),
    ('PYFOX', 'fp', 'NAME C(12); QTY N(6,0); PRICE N(9,2); BORN D; OK L; NOTE M; RATIO F(10,3)'),
    ('PYCLP', 'clp', 'NAME C(12); QTY N(6,0); PRICE N(9,2); BORN D; OK L; NOTE M'),
]


def cmd_write(directory):
    import dbf
    for name, dbf_type, specs in WRITTEN:
        path = '%s/%s.DBF' % (directory, name)
        table = dbf.Table(path, specs, dbf_type=dbf_type)
        table.open(dbf.READ_WRITE)
        fields = []
        for fname in table.field_names:
            info = table.field_info(fname)
            fields.append([fname.upper(), chr(info[0]) if isinstance(info[0], int) else str(info[0]), info[2]])
        records = []
        for i, n in enumerate([0, 1, 100, 505, 512, 600, 1500]):
            values = {
                'name': 'item %d' % i,
                'qty': i * 11 - 5,
                'price': i * 1.25,
                'born': datetime.date(1990 + i, 1 + i % 12, 1 + i),
                'ok': i % 2 == 0,
                'note': memo(n, i),
            }
            if 'ratio' in [f.lower() for f in table.field_names]:
                values['ratio'] = i / 8.0
            table.append(values)
            row = []
            for fname, ftype, dec in fields:
                v = values[fname.lower()]
                if ftype == 'D':
                    row.append(v.strftime('%Y%m%d'))
                elif ftype == 'L':
                    row.append('T' if v else 'F')
                elif ftype in 'NF':
                    row.append(str(v))
                else:
                    row.append(v)
            records.append(row)
        table.close()
        with open('%s/%s.expected.json' % (directory, name), 'w') as f:
            json.dump({'fields': fields, 'records': records}, f)
    return 0


def cmd_compare(dump_path, expected_path):
    with open(dump_path) as f:
        dump = json.load(f)
    with open(expected_path) as f:
        expected = json.load(f)
    if [f[0] for f in dump['fields']] != [f[0] for f in expected['fields']]:
        print('fields %r, expected %r' % (dump['fields'], expected['fields']))
        return 1
    return compare(expected['fields'], dump['records'], expected['records'])


def main(argv):
    if len(argv) == 5 and argv[1] == 'read':
        return cmd_read(argv[2], argv[3], argv[4])
    if len(argv) == 3 and argv[1] == 'write':
        return cmd_write(argv[2])
    if len(argv) == 4 and argv[1] == 'compare':
        return cmd_compare(argv[2], argv[3])
    print(__doc__)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
