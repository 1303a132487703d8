#!/usr/bin/env bash
# Installs the library of a build tree into a temporary prefix and builds hosts against it from
# scratch, the way a host project would use the package; then builds the other kind of library
# (shared when the build tree's is static, static when it is shared) from the source tree with
# nothing but the library, installs it into the same prefix, and checks both kinds from there:
#   install_consumer.sh BUILD_DIR SOURCE_DIR [CMAKE_ARGUMENTS...]
# CMAKE_ARGUMENTS go to the configuring of the consumers and of the other library (compiler,
# build type, flags). Checks, for each kind (find_package takes the shared one unless the host
# sets Gleaner_USE_STATIC_LIBS):
#   - the installed headers are exactly the public ones, and the package files name no path of the build machine;
#   - examples/host builds without warnings and passes its scripted search, offscreen;
#   - tests/package compiles every installed header on its own, creates each class that
#     RegisterGleanerClasses registers and reads a form file, and builds and runs a host with
#     global names of its own (SQLite, Exception, Today...) that includes every header at once,
#     all without Qt's keywords;
#   - the shared library: the host loads it, and it exports the public API and nothing internal,
#     no instantiation of a standard-library template either; the static one: the host does not
#     load a shared Gleaner;
#   - a host built with pkg-config (gleaner.pc) compiles, links and sees the package's version.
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

# Installs the library of BUILD into PREFIX.
install_package() {
  local build=$1 prefix=$2
  echo "== Installing $build into $prefix"
  local log="$work/install-$(basename "$build").log"
  cmake --install "$build" --prefix "$prefix" >"$log" || { cat "$log"; fail "cmake --install"; }

  # The installed headers are exactly the public ones the build lists.
  diff <(cd "$prefix/include" && find . -type f | sed 's#^\./##' | sort) <(sort "$build/gleaner-public-headers.txt") \
    || fail "the installed headers (<) differ from the public headers of the build (>)"
  # Paths of this machine in the package files would tie it to this build tree.
  if grep -rl -e "$source_dir" -e "$(cd "$build" && pwd)" "$prefix" --include='*.cmake' --include='*.pc'; then
    fail "the package files above name the source or build tree"
  fi
}

# Checks the KIND (static or shared) library of the package in PREFIX with hosts built in WORK.
check_package() {
  local kind=$1 prefix=$2 work=$3
  local previous=("${consumer_args[@]}")
  [ "$kind" = static ] && consumer_args+=(-DGleaner_USE_STATIC_LIBS=ON)

  mkdir -p "$work"
  build_consumer "$source_dir/examples/host" "$work/host" "$prefix"
  echo "== Scripted search of the example host ($kind)"
  "$work/host/gleaner_host" --scripted-search "$work/staff.db" || fail "the example host's scripted search"

  build_consumer "$source_dir/tests/package" "$work/package" "$prefix"
  echo "== Form files through the package ($kind)"
  "$work/package/gleaner_package_check" || fail "the package check"
  echo "== A host with global names of its own, without Qt's keywords ($kind)"
  "$work/package/gleaner_namespace_host" || fail "the namespace host"
  consumer_args=("${previous[@]}")

  if [ "$kind" = static ]; then
    if readelf -d "$work/host/gleaner_host" | grep -q "NEEDED.*libGleaner\.so"; then
      fail "the host asked for the static library loads the shared one"
    fi
    return
  fi
  local shared
  shared=$(find "$prefix" -name 'libGleaner.so.*' -type f | head -n 1)
  echo "== The shared library $shared"
  readelf -d "$work/host/gleaner_host" | grep -q "NEEDED.*libGleaner\.so" \
    || fail "the example host does not load the shared library"
  local exported
  exported=$(nm -D -C --defined-only "$shared")
  grep -q "TGleaner::Execute()" <<<"$exported" || fail "the shared library does not export TGleaner::Execute"
  # Type information, for a host's dynamic_cast, its catch of the library's errors and sanitizers.
  for class in TGleaner EDatabaseError; do
    grep -q "typeinfo for Gleaner::$class\$" <<<"$exported" || fail "the shared library does not export the type of $class"
  done
  # Classes and functions of private headers (the SQL dataset's column types, the kept-search
  # document, the dialog, the condition list).
  if grep -E "SqliteDeclaredTypes|WriteSearchDocument|TfSearchDlg::|TQueryItemList::" <<<"$exported"; then
    fail "the shared library exports the internal functions above"
  fi
  # Anything that is not the library's own: instantiations of the standard library's templates.
  if grep -v -E " (Gleaner::|(typeinfo|typeinfo name|vtable|VTT) for Gleaner::|(non-virtual|virtual) thunk to Gleaner::)" <<<"$exported"; then
    fail "the shared library exports the symbols above, which are not Gleaner's"
  fi
}

# A host of a make-based build: its flags from pkg-config, the shared library found at run time.
check_pkg_config() {
  local prefix=$1 work=$2
  echo "== A host built with pkg-config"
  mkdir -p "$work"
  cat >"$work/host.cpp" <<'SOURCE'
#include "gleaner/component/Gleaner.h"
#include "gleaner/version.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    QApplication App(argc, argv);
    Gleaner::TGleaner Search;
    Search.SetDatabaseType(Gleaner::SQLite);
    if (std::strcmp(GLEANER_VERSION_STRING, argv[1]) != 0 || Search.DateQuote() != QStringLiteral("'")) {
        std::fprintf(stderr, "version %s, expected %s\n", GLEANER_VERSION_STRING, argv[1]);
        return 1;
    }
    return 0;
}
SOURCE
  export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
  local version
  version=$(pkg-config --modversion gleaner)
  # The compiler and the flags (sanitizers) the CMake consumers are given, as a make-based host has its own.
  local compiler=c++ flags=() more=() argument
  for argument in "${consumer_args[@]}"; do
    case "$argument" in
      -DCMAKE_CXX_COMPILER=*) compiler=${argument#*=} ;;
      -DCMAKE_CXX_FLAGS=* | -DCMAKE_EXE_LINKER_FLAGS=*) read -r -a more <<<"${argument#*=}" && flags+=("${more[@]}") ;;
    esac
  done
  # shellcheck disable=SC2046
  "$compiler" -fPIC -Wall -Wextra -Werror "${flags[@]}" "$work/host.cpp" -o "$work/host" \
    $(pkg-config --cflags --libs gleaner) || fail "building a host with pkg-config"
  LD_LIBRARY_PATH="$prefix/lib" "$work/host" "$version" || fail "the pkg-config host"
}

export QT_QPA_PLATFORM=offscreen

install_package "$build_dir" "$work/prefix"
if [ -n "$(find "$work/prefix" -name 'libGleaner.so*' | head -n 1)" ]; then
  first=shared other=(-DBUILD_SHARED_LIBS=OFF) kind=static
else
  first=static other=(-DBUILD_SHARED_LIBS=ON) kind=shared
fi
check_package "$first" "$work/prefix" "$work/first"

echo "== Building the $kind library from $source_dir"
cmake -S "$source_dir" -B "$work/$kind-build" "${other[@]}" -DGLEANER_BUILD_TESTS=OFF -DGLEANER_BUILD_DEMO=OFF \
  -DGLEANER_BUILD_TOOLS=OFF "${consumer_args[@]}" >"$work/$kind-build.configure.log" 2>&1 \
  || { cat "$work/$kind-build.configure.log"; fail "configuring the $kind library"; }
cmake --build "$work/$kind-build" -j 4 >"$work/$kind-build.build.log" 2>&1 \
  || { cat "$work/$kind-build.build.log"; fail "building the $kind library"; }
# Both kinds in one prefix: each is found as the host asks.
install_package "$work/$kind-build" "$work/prefix"
check_package shared "$work/prefix" "$work/shared"
check_package static "$work/prefix" "$work/static"
check_pkg_config "$work/prefix" "$work/pkg-config"
