#!/usr/bin/env bash
# Installs the library of a build tree into a temporary prefix and builds hosts against it from
# scratch, the way a host project would use the package:
#   install_consumer.sh BUILD_DIR SOURCE_DIR [CMAKE_ARGUMENTS...]
# CMAKE_ARGUMENTS go to the configuring of both consumers (compiler, build type, flags). Checks:
#   - the installed headers are exactly the public ones, and the package files name no path of the build machine;
#   - examples/host builds without warnings and passes its scripted search, offscreen;
#   - tests/package compiles every installed header on its own, creates each class that
#     RegisterGleanerClasses registers and reads a form file.
# Exit status 0 when all of it passes.
set -euo pipefail

build_dir=$1
source_dir=$2
shift 2
consumer_args=("$@")

work=$(mktemp -d "${TMPDIR:-/tmp}/gleaner-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

echo "== Installing $build_dir into $prefix"
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }

# The installed headers are exactly the public ones the build lists.
diff <(cd "$prefix/include" && find . -type f | sed 's#^\./##' | sort) <(sort "$build_dir/gleaner-public-headers.txt") \
  || fail "the installed headers (<) differ from the public headers of the build (>)"
# Paths of this machine in the package files would tie it to this build tree.
if grep -rl -e "$source_dir" -e "$(cd "$build_dir" && pwd)" "$prefix" --include='*.cmake'; then
  fail "the package files above name the source or build tree"
fi

# Builds the consumer project in SOURCE into BINARY against the installed package.
build_consumer() {
  local source=$1 binary=$2
  echo "== Building $source against the package"
  cmake -S "$source" -B "$binary" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    "${consumer_args[@]}" >"$binary.configure.log" 2>&1 \
    || { cat "$binary.configure.log"; fail "configuring $source"; }
  cmake --build "$binary" -j 2 >"$binary.build.log" 2>&1 \
    || { cat "$binary.build.log"; fail "building $source"; }
}

export QT_QPA_PLATFORM=offscreen

build_consumer "$source_dir/examples/host" "$work/host"
echo "== Scripted search of the example host"
"$work/host/gleaner_host" --scripted-search "$work/staff.db" || fail "the example host's scripted search"

build_consumer "$source_dir/tests/package" "$work/package"
echo "== Form files through the package"
"$work/package/gleaner_package_check" || fail "the package check"
