#!/usr/bin/env python3
"""Checks the layers of the product's sources.

1. A model or base file (the sources of the base and model libraries, listed by
   the build in model-sources.txt) includes no Qt header and no header of the
   window library, directly or through any other project header.
2. Every include between folders runs down the layer order of tools/layers.txt.

Usage: check-layers.py [--root DIR] [--model-sources FILE]
Exit 0 when both hold, 1 with one line per violation otherwise."""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
QT_HEADER = re.compile(r'^(Q[A-Za-z]|qcustomplot|qt)')
SKIPPED_TOP = {"tests", "bench", "fuzz", "tools", "data", "cmake", "driver"}


def read_layers(path):
    with open(path, encoding="utf-8") as f:
        names = [l.strip() for l in f if l.strip() and not l.startswith("#")]
    return {name: rank for rank, name in enumerate(names)}


def product_files(root):
    found = []
    for folder, subfolders, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        top = rel.split(os.sep)[0]
        if rel != "." and (top in SKIPPED_TOP or top.startswith(".") or top.startswith("build")):
            subfolders[:] = []
            continue
        for name in files if rel != "." else []:
            if name.endswith((".h", ".cpp")):
                found.append(os.path.normpath(os.path.join(rel, name)))
    return found


def includes_of(root, path):
    with open(os.path.join(root, path), encoding="latin-1") as f:
        return INCLUDE.findall(f.read())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--model-sources", help="model-sources.txt of a configured build")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    layers = read_layers(os.path.join(root, "tools", "layers.txt"))

    files = product_files(root)
    known = set(files)
    project_includes = {}
    qt_includes = {}
    problems = []
    for path in files:
        project_includes[path] = []
        qt_includes[path] = []
        for kind, name in includes_of(root, path):
            target = os.path.normpath(name)
            if kind == '"' and target in known:
                project_includes[path].append(target)
            elif kind == '"' and os.path.normpath(os.path.join(os.path.dirname(path), name)) in known:
                problems.append(f"{path}: include \"{name}\" relative to its folder; "
                                "write the path from the repository's top")
            elif QT_HEADER.match(name) or name.startswith("ui_"):
                qt_includes[path].append(name)

    # 2. The layer order.
    for path in files:
        folder = os.path.dirname(path)
        if folder not in layers:
            problems.append(f"{path}: folder {folder} is not in tools/layers.txt")
            continue
        for target in project_includes[path]:
            target_folder = os.path.dirname(target)
            if target_folder == folder or target_folder not in layers:
                continue
            if layers[target_folder] > layers[folder]:
                problems.append(f"{path}: includes {target}, but {target_folder} lies above "
                                f"{folder} in the layer order")

    # 1. Model and base files reach no Qt and no window header.
    if args.model_sources:
        with open(args.model_sources, encoding="utf-8") as f:
            model = {os.path.normpath(os.path.relpath(l.strip(), root)) if os.path.isabs(l.strip())
                     else os.path.normpath(l.strip()) for l in f if l.strip()}
        model &= known
        for start in sorted(model):
            seen = {start: None}
            stack = [start]
            while stack:
                current = stack.pop()
                chain = []
                node = current
                while node is not None:
                    chain.append(node)
                    node = seen[node]
                via = " <- ".join(chain)
                if current not in model:
                    problems.append(f"{start}: reaches the window header {current} ({via})")
                    continue
                for qt in qt_includes[current]:
                    problems.append(f"{start}: reaches the Qt header <{qt}> ({via})")
                for target in project_includes[current]:
                    if target not in seen:
                        seen[target] = current
                        stack.append(target)

    for line in sorted(set(problems)):
        print(line)
    if problems:
        print(f"check-layers: {len(set(problems))} problem(s)", file=sys.stderr)
        return 1
    print(f"check-layers: {len(files)} files in {len(layers)} layers, includes run down, "
          "model files reach no Qt or window header")
    return 0


if __name__ == "__main__":
    sys.exit(main())
