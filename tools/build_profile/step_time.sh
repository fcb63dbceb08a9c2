#!/usr/bin/env bash
# Runs one build step and appends its CPU time to $CORVELLA_STEP_LOG: kind, user s, system s, peak KB, wall s,
# the step's folder and what it makes. Set as CMake's rule launcher by -DCORVELLA_STEP_LAUNCHER=ON, so that a
# measurement tree can tell where a cold build's time goes (moc and the QML cache steps run as custom rules,
# several threads each, which Ninja's own log shows only as wall time).
#   step_time.sh KIND COMMAND...
kind=$1
shift
log=${CORVELLA_STEP_LOG:-}
if [ -z "$log" ]; then
    exec "$@"
fi
out=""
prev=""
for arg in "$@"; do
    if [ "$prev" = "-o" ]; then out=$arg; fi
    prev=$arg
done
if [ -z "$out" ]; then
    # Custom rules name no output: the tool and its first arguments say what ran.
    out=$(printf '%s ' "${@:1:4}" | tr '\t\n' '  ' | cut -c1-300)
fi
times=$(mktemp)
/usr/bin/time -q -f '%U\t%S\t%M\t%e' -o "$times" "$@"
rc=$?
printf '%s\t%s\t%s\t%s\n' "$kind" "$(tail -n 1 "$times")" "$PWD" "$out" >>"$log"
rm -f "$times"
exit $rc
