# Sourced by the data checker's scripted checks with the build folder as its
# argument: "$checker" is the checker and "$copy" a copy of the demo data to
# damage, removed at exit.
build=$1
checker="$build/tools/glimmer-datacheck"
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -r "$build/data/." "$copy"

# Runs the checker over the copy: it must fail and name every line given.
expect_failures() {
  local output expected
  output=$("$checker" "$copy") && { echo "the checker passed damaged data"; exit 1; }
  for expected in "$@"; do
    grep -qF "$expected" <<<"$output" || { echo "missing: $expected"; echo "$output"; exit 1; }
  done
}

# Edits a UTF-16LE text file (byte-order mark first) with sed commands
# applied to it as UTF-8, and writes it back.
edit_utf16() {
  local file=$1 commands=$2
  iconv -f UTF-16LE -t UTF-8 "$file" | sed '1s/^\xEF\xBB\xBF//' | sed "$commands" >"$copy/edit.utf8"
  { printf '\xFF\xFE'; iconv -f UTF-8 -t UTF-16LE "$copy/edit.utf8"; } >"$file"
  rm "$copy/edit.utf8"
}
