# Reads a comma-separated file with Python's csv module (backslash as the
# escape character, no doubled quotes) and prints each row as its fields in
# hexadecimal, separated by spaces; an empty field prints as "-".
import csv
import sys

with open(sys.argv[1], newline="", encoding="latin-1") as f:
    for row in csv.reader(f, quotechar='"', escapechar="\\", doublequote=False, strict=True):
        print(" ".join(field.encode("latin-1").hex() or "-" for field in row))
