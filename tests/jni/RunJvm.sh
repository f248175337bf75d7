#!/bin/sh
# RunJvm.sh EXPECTED PRELOAD ASAN_OPTIONS -- JAVA ARGS...
# Runs a JVM test and passes on its exit status; then checks its error
# stream: each line of the file EXPECTED (extended regular expressions),
# when there is one, must be a whole line of it, and no stack trace may be
# there (a Java exception the library clears is described in one line).
# PRELOAD, when not empty, is preloaded into the JVM with ASAN_OPTIONS.
expected=$1
preload=$2
asan=$3
shift 4
err=$(mktemp) || exit 1
trap 'rm -f "$err"' EXIT
if [ -n "$preload" ]; then
    LD_PRELOAD=$preload ASAN_OPTIONS=$asan "$@" 2>"$err"
else
    "$@" 2>"$err"
fi
status=$?
cat "$err" >&2
[ "$status" -eq 0 ] || exit "$status"
if [ -f "$expected" ]; then
    while IFS= read -r pattern; do
        if ! grep -Eqx -- "$pattern" "$err"; then
            echo "FAIL the error stream has no line like: $pattern"
            exit 1
        fi
    done <"$expected"
fi
if grep -Eq '^[[:space:]]+at ' "$err"; then
    echo "FAIL a stack trace on the error stream"
    exit 1
fi
