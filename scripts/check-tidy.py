#!/usr/bin/env python3
"""Runs clang-tidy (the repository's .clang-tidy) over the program's sources as compiled in a build directory
(build-asan unless named). Parsing Qt's headers is most of clang-tidy's time, so the sources of each folder are
checked together, a few to one batch; a batch that does not compile as one (two sources' file-local names clash)
is split until its parts do."""

import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
from pathlib import Path

BATCH_SIZE = 16
root = Path(__file__).resolve().parent.parent
build = (root / (sys.argv[1] if len(sys.argv) > 1 else "build-asan")).resolve()
clang_tidy = next(
    (tool for tool in ("clang-tidy-14", "clang-tidy") if subprocess.run(["which", tool], capture_output=True).returncode == 0),
    None,
)
if clang_tidy is None:
    sys.exit("clang-tidy is not installed (scripts/install-deps.sh test)")

commands = {}
for entry in json.loads((build / "compile_commands.json").read_text()):
    file = Path(entry["file"])
    if file.suffix == ".cpp" and root / "src" in file.parents:
        # clang-tidy cannot read GCC's precompiled headers; it parses the headers themselves.
        command = re.sub(r" -Winvalid-pch| -include \S*cmake_pch\.hxx", "", entry["command"])
        commands[file] = (entry["directory"], command)
if not commands:
    sys.exit(f"No sources of src/ in {build}/compile_commands.json")

tidy_dir = build / "tidy"
tidy_dir.mkdir(exist_ok=True)
# A batch holds sources compiled alike. Sources of one subsystem tend to share file-local names, so each batch
# takes its sources from across the tree.
alike = {}
for file, (directory, command) in sorted(commands.items()):
    alike.setdefault(re.sub(r" -o \S+| -c \S+", "", command.replace(str(file), "")), []).append(file)
batches = []
for files in alike.values():
    batch_count = -(-len(files) // BATCH_SIZE)
    batches += [files[index::batch_count] for index in range(batch_count)]
database = [{"directory": directory, "command": command, "file": str(file)}
            for file, (directory, command) in commands.items()]


def batch_file(files):
    """A source including the given ones, with the compile command of the first."""
    name = files[0].relative_to(root / "src").with_suffix("").as_posix().replace("/", "_")
    path = tidy_dir / f"batch-{name}-{len(files)}.cpp"
    path.write_text("".join(f'#include "{file}"\n' for file in files))
    directory, command = commands[files[0]]
    database.append({"directory": directory, "command": command.replace(str(files[0]), str(path)), "file": str(path)})
    return path


jobs = [(files, batch_file(files) if len(files) > 1 else files[0]) for files in batches]


def write_database():
    # Replaced whole, as clang-tidy runs of other batches may be reading it.
    staged = tidy_dir / "compile_commands.json.new"
    staged.write_text(json.dumps(database, indent=1))
    staged.replace(tidy_dir / "compile_commands.json")


def tidy(source):
    result = subprocess.run(
        [clang_tidy, "-p", str(tidy_dir), f"--config-file={root / '.clang-tidy'}", "--quiet",
         # Including sources is how a batch works, not a fault in them.
         "--checks=-bugprone-suspicious-include", str(source)],
        capture_output=True, text=True, cwd=root)
    return result.stdout


def split(files, output):
    """The batch cut before the source whose error came first (it clashes with one before it), else halved."""
    first_error = re.search(r"^(/\S+?):\d+:\d+: error: ", output, re.MULTILINE)
    if first_error and Path(first_error.group(1)) in files[1:]:
        cut = files.index(Path(first_error.group(1)))
    else:
        cut = len(files) // 2
    return [files[:cut], files[cut:]]


findings = []
write_database()
workers = len(os.sched_getaffinity(0))
with concurrent.futures.ThreadPoolExecutor(workers) as pool:
    pending = {pool.submit(tidy, source): files for files, source in jobs}
    while pending:
        done, _ = concurrent.futures.wait(pending, return_when=concurrent.futures.FIRST_COMPLETED)
        for future in done:
            files = pending.pop(future)
            output = future.result()
            if len(files) > 1 and "[clang-diagnostic-error]" in output:
                parts = split(files, output)
                sources = [batch_file(part) if len(part) > 1 else part[0] for part in parts]
                write_database()
                for part, source in zip(parts, sources):
                    pending[pool.submit(tidy, source)] = part
            elif output.strip():
                findings.append(output)

if findings:
    print("".join(findings))
    sys.exit("clang-tidy found problems (above)")
print(f"clang-tidy: {len(commands)} source(s) in {len(batches)} batch(es), no findings")
