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
