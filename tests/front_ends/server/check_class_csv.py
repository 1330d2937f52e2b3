"""Reads the class CSV with Python's csv module and compares it with the
records it was made from: check_class_csv.py CLASS.csv EXPECTED.json

EXPECTED.json is a list of rows [last, first, topic, tried, correct,
percent, date] computed by the test straight from the records."""
import csv
import io
import json
import sys


def main(csv_path, expected_path):
    raw = open(csv_path, "rb").read()
    text = raw.decode("utf-8")
    assert raw.count(b"\n") == raw.count(b"\r\n"), "every line ends in CR LF"
    rows = list(csv.reader(io.StringIO(text, newline=""), strict=True))
    header = ["last_name", "first_name", "topic", "tried", "correct", "percent", "last_practice"]
    assert rows[0] == header, rows[0]
    expected = json.load(open(expected_path))
    got = [[r[0], r[1], r[2], int(r[3]), int(r[4]), int(r[5]), r[6]] for r in rows[1:]]
    assert got == expected, "\n%s\n!=\n%s" % (got, expected)
    print("%d rows as the records say" % len(got))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
