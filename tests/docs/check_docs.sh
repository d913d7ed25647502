#!/usr/bin/env bash
# Checks the README and docs/DEVELOPING.md against the tree they describe: every file they link exists, every
# picture of the README is a PNG under 200 KB in docs/images/ that tools/readme-pictures makes, no picture there is
# left unused, the layout table has one line for each folder of src/, and the README's two commands are the ones
# tools/ holds. Prints each mismatch; fails when there is one.
#
#   check_docs.sh SOURCE-FOLDER
set -euo pipefail
cd "$1"
failures=0
fail() {
    echo "$*"
    failures=$((failures + 1))
}

# Relative link targets of a Markdown file: the "(…)" after "](", without a "#part".
links() { grep -o '](\([^)]*\))' "$1" | sed -e 's/^](//' -e 's/)$//' -e 's/#.*//' | grep -v '^[a-z]*:' || true; }

for doc in README.md docs/DEVELOPING.md; do
    [ -f "$doc" ] || { fail "$doc is missing"; continue; }
    base="$(dirname "$doc")"
    while IFS= read -r target; do
        [ -n "$target" ] || continue
        [ -e "$base/$target" ] || fail "$doc links $target, which is not there"
    done < <(links "$doc")
done

grep -q '](docs/DEVELOPING.md)' README.md || fail "README.md does not link docs/DEVELOPING.md"

pictures="$(links README.md | grep '\.png$' || true)"
[ -n "$pictures" ] || fail "README.md shows no picture"
for picture in $pictures; do
    case "$picture" in docs/images/*) ;; *) fail "$picture lies outside docs/images/" ;; esac
    [ -f "$picture" ] || continue
    [ "$(head -c 8 "$picture" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$picture is no PNG"
    size="$(stat -c %s "$picture")"
    [ "$size" -lt 204800 ] || fail "$picture takes $size bytes, 200 KB or more"
    grep -q "^picture $(basename "$picture") " tools/readme-pictures ||
        fail "$picture is not made by tools/readme-pictures"
done
for file in docs/images/*; do
    [ -e "$file" ] || continue
    grep -qF "]($file)" README.md || fail "$file is in no page of the README"
done

# The layout table: the lines of the fenced block under "## Layout" that start with a folder.
layout="$(awk '/^## Layout/ { on = 1 } on && /^```/ { n++; next } on && n == 1' docs/DEVELOPING.md)"
for folder in src/*/; do
    count="$(printf '%s\n' "$layout" | grep -c "^${folder} " || true)"
    [ "$count" -eq 1 ] || fail "the layout table has $count lines for $folder, not one"
done
while read -r folder _; do
    [ -n "$folder" ] || continue
    case "$folder" in *"<"*) folder="${folder%%<*}" ;; esac
    [ -d "$folder" ] || fail "the layout table names $folder, which is not there"
done <<<"$layout"

for command in run test; do
    [ -x "tools/$command" ] || fail "tools/$command is missing"
    grep -q "^tools/$command  *# " README.md || fail "README.md does not give tools/$command"
done

[ "$failures" -eq 0 ] || exit 1
echo "README.md and docs/DEVELOPING.md match the tree"
