#!/usr/bin/env python3
"""Writes the open-source package list of the licences page: one JSON list of the Debian packages whose files the
program uses, each with its name, version, homepage, short description, the packages of the list it depends on, its
licence identifiers and the text of its copyright file.

Usage: oss_packages.py OUTPUT FILE...

Each FILE is a library the program links (its own dependencies are followed through ldd) or a header of a
header-only library; the package that ships a file is asked of dpkg. The C and C++ runtimes come with the compiler
and are marked as the toolchain's own ("isSdk"), which the page leaves out. Run by the build."""

import json
import os
import re
import subprocess
import sys

# The runtime the compiler itself brings along.
TOOLCHAIN = {"libc6", "libstdc++6", "libgcc-s1", "libgomp1"}

# Debian's short licence names as SPDX identifiers, where they differ.
SPDX = {
    "expat": "MIT", "mit": "MIT", "bsd-2-clause": "BSD-2-Clause", "bsd-3-clause": "BSD-3-Clause",
    "bsd-4-clause": "BSD-4-Clause", "isc": "ISC", "zlib": "Zlib", "apache-2.0": "Apache-2.0",
    "gpl-2": "GPL-2.0", "gpl-2+": "GPL-2.0-or-later", "gpl-3": "GPL-3.0", "gpl-3+": "GPL-3.0-or-later",
    "lgpl-2": "LGPL-2.0", "lgpl-2+": "LGPL-2.0-or-later", "lgpl-2.1": "LGPL-2.1", "lgpl-2.1+": "LGPL-2.1-or-later",
    "lgpl-3": "LGPL-3.0", "lgpl-3+": "LGPL-3.0-or-later", "mpl-1.1": "MPL-1.1", "mpl-2.0": "MPL-2.0",
    "public-domain": "public-domain", "openssl": "OpenSSL", "ssleay": "SSLeay", "curl": "curl",
    "boost-1.0": "BSL-1.0", "bsl-1.0": "BSL-1.0", "unicode-dfs-2016": "Unicode-DFS-2016", "ftl": "FTL",
    "gfdl-1.3": "GFDL-1.3", "cc0-1.0": "CC0-1.0",
}


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, check=False).stdout


def package_of(path):
    real = os.path.realpath(path)
    # Packages name their files under /usr or under the merged /lib paths.
    for candidate in dict.fromkeys([real, re.sub(r"^/usr(?=/lib)", "", real), path]):
        out = run("dpkg", "-S", candidate)
        for line in out.splitlines():
            if ": " in line:
                return line.split(": ", 1)[0].split(",")[0].strip().split(":")[0]
    return None


def linked_files(path):
    files = [path]
    if path.endswith((".h", ".hpp")) or "/include/" in path:
        return files
    for line in run("ldd", path).splitlines():
        match = re.search(r"=>\s*(/\S+)", line)
        if match:
            files.append(match.group(1))
    return files


def licence_ids(text):
    ids = []
    for line in text.splitlines():
        match = re.match(r"License:\s*(.+)$", line)
        if not match:
            continue
        for name in re.split(r"\s+(?:or|and)\s+|\s*,\s*|\s*/\s*", match.group(1).strip()):
            name = name.strip().rstrip(".")
            if not name or " " in name:
                continue
            spdx = SPDX.get(name.lower(), name)
            if spdx not in ids:
                ids.append(spdx)
    return ids


def describe(package, names):
    fields = run("dpkg-query", "-W", "-f", "${Version}\t${Homepage}\t${binary:Summary}\t${Depends}",
                 package).split("\t")
    while len(fields) < 4:
        fields.append("")
    version, homepage, summary, depends = fields[:4]
    copyright_file = f"/usr/share/doc/{package}/copyright"
    try:
        with open(copyright_file, encoding="utf-8", errors="replace") as handle:
            text = handle.read().strip()
    except OSError:
        text = None
    dependencies = []
    for part in depends.split(","):
        name = part.strip().split(" ")[0].split(":")[0]
        if name in names and name != package and name not in dependencies:
            dependencies.append(name)
    entry = {
        "name": package,
        "description": summary.strip(),
        "isSdk": package in TOOLCHAIN,
        "dependencies": dependencies,
        "devDependencies": [],
        "licenses": licence_ids(text or ""),
    }
    if version:
        entry["version"] = version
    if homepage:
        entry["homepage"] = homepage
    if text:
        entry["license"] = text
    return entry


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    output, inputs = sys.argv[1], sys.argv[2:]
    names = set()
    for path in inputs:
        if not os.path.exists(path):
            continue
        for file in linked_files(path):
            package = package_of(file)
            if package:
                names.add(package)
    entries = [describe(package, names) for package in sorted(names)]
    text = json.dumps(entries, ensure_ascii=False, indent=1)
    old = None
    if os.path.exists(output):
        with open(output, encoding="utf-8") as handle:
            old = handle.read()
    if old != text:
        with open(output, "w", encoding="utf-8") as handle:
            handle.write(text)


if __name__ == "__main__":
    main()
