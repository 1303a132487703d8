#!/usr/bin/env bash
# Installs the library of a build tree into a temporary prefix and builds hosts against it from
# scratch, the way a host project would use the package; then does the same with the other kind
# of library (shared when the build tree's is static, static when it is shared), built from the
# source tree with nothing but the library:
#   install_consumer.sh BUILD_DIR SOURCE_DIR [CMAKE_ARGUMENTS...]
# CMAKE_ARGUMENTS go to the configuring of the consumers and of the other library (compiler,
# build type, flags). Checks, for each kind:
#   - the installed headers are exactly the public ones, and the package files name no path of the build machine;
#   - examples/host builds without warnings and passes its scripted search, offscreen;
#   - tests/package compiles every installed header on its own, creates each class that
#     RegisterGleanerClasses registers and reads a form file, and builds and runs a host with
#     global names of its own (SQLite, Exception, Today...) that includes every header at once,
#     all without Qt's keywords;
#   - for the shared library: the host loads it, and it exports the public API and nothing internal.
# Exit status 0 when all of it passes.
set -euo pipefail

build_dir=$1
source_dir=$2
shift 2
consumer_args=("$@")

work=$(mktemp -d "${TMPDIR:-/tmp}/gleaner-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Builds the consumer project in SOURCE into BINARY against the package installed in PREFIX.
build_consumer() {
  local source=$1 binary=$2 prefix=$3
  echo "== Building $source against the package in $prefix"
  cmake -S "$source" -B "$binary" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    "${consumer_args[@]}" >"$binary.configure.log" 2>&1 \
    || { cat "$binary.configure.log"; fail "configuring $source"; }
  cmake --build "$binary" -j 2 >"$binary.build.log" 2>&1 \
    || { cat "$binary.build.log"; fail "building $source"; }
}

# Installs the library of BUILD into PREFIX and checks the package there with hosts built in WORK.
check_package() {
  local build=$1 prefix=$2 work=$3
  echo "== Installing $build into $prefix"
  cmake --install "$build" --prefix "$prefix" >"$work.install.log" || { cat "$work.install.log"; fail "cmake --install"; }

  # The installed headers are exactly the public ones the build lists.
  diff <(cd "$prefix/include" && find . -type f | sed 's#^\./##' | sort) <(sort "$build/gleaner-public-headers.txt") \
    || fail "the installed headers (<) differ from the public headers of the build (>)"
  # Paths of this machine in the package files would tie it to this build tree.
  if grep -rl -e "$source_dir" -e "$(cd "$build" && pwd)" "$prefix" --include='*.cmake'; then
    fail "the package files above name the source or build tree"
  fi

  mkdir -p "$work"
  build_consumer "$source_dir/examples/host" "$work/host" "$prefix"
  echo "== Scripted search of the example host"
  "$work/host/gleaner_host" --scripted-search "$work/staff.db" || fail "the example host's scripted search"

  build_consumer "$source_dir/tests/package" "$work/package" "$prefix"
  echo "== Form files through the package"
  "$work/package/gleaner_package_check" || fail "the package check"
  echo "== A host with global names of its own, without Qt's keywords"
  "$work/package/gleaner_namespace_host" || fail "the namespace host"

  local shared
  shared=$(find "$prefix" -name 'libGleaner.so.*' -type f | head -n 1)
  if [ -n "$shared" ]; then
    echo "== The shared library $shared"
    readelf -d "$work/host/gleaner_host" | grep -q "NEEDED.*libGleaner\.so" \
      || fail "the example host does not load the shared library"
    local exported
    exported=$(nm -D -C --defined-only "$shared")
    grep -q "TGleaner::Execute()" <<<"$exported" || fail "the shared library does not export TGleaner::Execute"
    # Classes and functions of private headers (the SQL dataset's column types, the kept-search
    # document, the dialog, the condition list).
    if grep -E "SqliteDeclaredTypes|WriteSearchDocument|TfSearchDlg::|TQueryItemList::" <<<"$exported"; then
      fail "the shared library exports the internal functions above"
    fi
  fi
}

export QT_QPA_PLATFORM=offscreen

check_package "$build_dir" "$work/prefix" "$work/first"

if [ -n "$(find "$work/prefix" -name 'libGleaner.so*' | head -n 1)" ]; then
  other=(-DBUILD_SHARED_LIBS=OFF) kind=static
else
  other=(-DBUILD_SHARED_LIBS=ON) kind=shared
fi
echo "== Building the $kind library from $source_dir"
cmake -S "$source_dir" -B "$work/$kind-build" "${other[@]}" -DGLEANER_BUILD_TESTS=OFF -DGLEANER_BUILD_DEMO=OFF \
  -DGLEANER_BUILD_TOOLS=OFF "${consumer_args[@]}" >"$work/$kind-build.configure.log" 2>&1 \
  || { cat "$work/$kind-build.configure.log"; fail "configuring the $kind library"; }
cmake --build "$work/$kind-build" -j 4 >"$work/$kind-build.build.log" 2>&1 \
  || { cat "$work/$kind-build.build.log"; fail "building the $kind library"; }
check_package "$work/$kind-build" "$work/$kind-prefix" "$work/$kind"
