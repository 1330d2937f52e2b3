"""Reads the class's history CSV with Python's csv module: its numbers must
be numbers, and each pupil's last Practice of each topic is printed as
"last,first,topic,tried,correct,percent", one a line, sorted, for the test
to compare with the records: check_history_csv.py HISTORY.csv"""
import csv
import sys

HEADER = ["time", "last_name", "first_name", "topic", "kind", "problem", "answer", "right", "mistake", "tried",
          "correct", "percent"]


def main(path):
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f, strict=True))
    assert rows[0] == HEADER, rows[0]
    last = {}
    for row in rows[1:]:
        assert len(row) == len(HEADER), row
        int(row[3])
        if row[4] == "answer":
            assert row[7] in ("0", "1"), row
            continue
        assert row[4] == "practice", row
        last[(row[1], row[2], int(row[3]))] = [int(row[9]), int(row[10]), int(row[11])]
    for (surname, name, topic), numbers in sorted(last.items()):
        print(",".join([surname, name, str(topic)] + [str(n) for n in numbers]))


if __name__ == "__main__":
    main(sys.argv[1])
