#!/usr/bin/env python3
"""usage: tidy-database.py COMPILE_COMMANDS OUT_DIR

Writes OUT_DIR/compile_commands.json for clang-tidy: the build's commands with GCC's precompiled headers taken out. The headers that
a precompiled header holds are still included, as text, since a source may lean on them."""
import json
import re
import sys
from pathlib import Path

PCH_INCLUDE = re.compile(r" -include (\S+cmake_pch\.hxx)")

commands = json.loads(Path(sys.argv[1]).read_text())
out = Path(sys.argv[2]).resolve()
for entry in commands:
    command = entry["command"]
    match = PCH_INCLUDE.search(command)
    if match:
        # A copy under another name, so that clang finds no .gch beside it.
        text = Path(match[1])
        copy = out / (text.parent.name + ".hxx")
        copy.write_text(text.read_text())
        command = command.replace(match[0], f" -include {copy}")
    entry["command"] = command.replace(" -fpch-preprocess", "").replace(" -Winvalid-pch", "")
(out / "compile_commands.json").write_text(json.dumps(commands))
