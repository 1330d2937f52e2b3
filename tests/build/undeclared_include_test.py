#!/usr/bin/env python3
"""A library may include the headers of the libraries it names, and no other.

Each case compiles a one-line file that includes a header, with the flags one
source of a library is built with (from the build's compile_commands.json):
the includes the house allows must compile, every other must fail for want
of the file, whatever a library's neighbours happen to link.

    undeclared_include_test.py BUILD_DIR SOURCE_DIR
"""
import json
import os
import shlex
import subprocess
import sys
import tempfile

# (a source of the library, the header it includes, whether that is allowed)
CASES = [
    # Reaches through a library that uses another privately.
    ("src/input/cursor.cpp", "base/random.h", False),
    ("src/instructions/show_instructions.cpp", "base/random.h", False),
    ("src/printing/print_run.cpp", "base/random.h", False),
    ("src/records/sign_in.cpp", "base/random.h", False),
    ("src/worksheets/worksheet_menu.cpp", "records/progress_report.h", False),
    ("src/lessons/engine/run_lessons.cpp", "printing/print_run.h", False),
    ("src/front_ends/class_report/class_text.cpp", "records/progress_report.h", False),
    ("src/front_ends/class_report/class_text.cpp", "platform/devices.h", False),
    # One folder, two libraries: each sees only its own part.
    ("src/records/folder_records.cpp", "records/progress_report.h", False),
    ("src/front_ends/server/server_routes.cpp", "records/student_record.h", False),
    ("src/front_ends/shared/program_info.cpp", "front_ends/shared/runner_options.h", False),
    # The lesson engine is built upon, it does not look up.
    ("src/lessons/engine/run_lessons.cpp", "lessons/topics/topics.h", False),
    ("src/lessons/engine/run_lessons.cpp", "lessons/steps/lcd_steps.h", False),
    ("src/shell/tutor_main.cpp", "lessons/steps/lcd_steps.h", False),
    # A climb, and one front end into another.
    ("src/graphics/pages.cpp", "lessons/engine/problem.h", False),
    ("src/front_ends/headless/headless_main.cpp", "front_ends/window/screen_view.h", False),
    # What the libraries name, so that a refusal above is not just any failure.
    ("src/input/cursor.cpp", "graphics/graphics.h", True),
    ("src/records/sign_in.cpp", "records/class_records.h", True),
    ("src/lessons/topics/lesson_modules.cpp", "lessons/steps/lcd_steps.h", True),
    ("src/worksheets/worksheet_menu.cpp", "lessons/engine/problem.h", True),
    ("src/front_ends/class_report/class_text.cpp", "front_ends/classroom/class_table.h", True),
]


def compile_command(entries, source):
    """The arguments that build SOURCE, without its own file and output."""
    for entry in entries:
        if os.path.realpath(entry["file"]) != os.path.realpath(source):
            continue
        words = entry.get("arguments") or shlex.split(entry["command"])
        kept, skip = [], False
        for word in words:
            if skip:
                skip = False
            elif word in ("-o", "-MF", "-MT", "-MQ"):
                skip = True
            elif word in ("-c", "-MD", "-MMD") or os.path.realpath(word) == os.path.realpath(source):
                continue
            else:
                kept.append(word)
        return entry["directory"], kept
    return None, None


def verdict(directory, words, probe):
    result = subprocess.run(words + ["-fsyntax-only", probe], cwd=directory, capture_output=True, text=True)
    if result.returncode == 0:
        return True, ""
    if "No such file or directory" in result.stderr:
        return False, ""
    return None, result.stderr


def main():
    build_dir, source_dir = sys.argv[1], sys.argv[2]
    with open(os.path.join(build_dir, "compile_commands.json")) as listing:
        entries = json.load(listing)
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        for number, (source, header, allowed) in enumerate(CASES):
            directory, words = compile_command(entries, os.path.join(source_dir, source))
            if words is None:
                failures.append(f"{source}: not in the build")
                continue
            probe = os.path.join(scratch, f"probe{number}.cpp")
            with open(probe, "w") as text:
                text.write(f'#include "{header}"\n')
            compiled, error = verdict(directory, words, probe)
            if compiled is None:
                failures.append(f"{source} + {header}: failed for another reason:\n{error}")
            elif compiled != allowed:
                seen = "compiles" if compiled else "is refused"
                failures.append(f"{source} + {header}: {seen}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
