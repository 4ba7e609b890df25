#!/usr/bin/env python3
"""usage: changed-sources.py BASE COMPILE_COMMANDS

Prints the sources of the build that changed since the commit BASE, one a line: each changed .cpp file, and for each changed header
the sources beside it of the same name. Files that no longer exist or that the build does not compile are left out."""
import json
import subprocess
import sys
from pathlib import Path

root = Path(subprocess.check_output(["git", "rev-parse", "--show-toplevel"], text=True).strip())
changed = subprocess.check_output(["git", "diff", "--name-only", "--diff-filter=AMR", sys.argv[1], "HEAD"], text=True, cwd=root).split()
compiled = {str(Path(entry["file"]).resolve()) for entry in json.loads(Path(sys.argv[2]).read_text())}
sources = set()
for name in changed:
    path = root / name
    candidates = [path] if path.suffix == ".cpp" else [path.with_suffix(".cpp")] if path.suffix == ".h" else []
    sources.update(str(c.resolve()) for c in candidates if str(c.resolve()) in compiled)
for source in sorted(sources):
    print(source)
