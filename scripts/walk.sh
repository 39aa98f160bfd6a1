#!/usr/bin/env bash
# Walks more seeds of the random walk of two registers (tst_PasseioCaixas),
# beyond the fixed ones of the test command, and prints the first failing seed.
#   scripts/walk.sh [--digitado] [--seeds N] [--minutes M] [--from S] [--steps K] [-j J] [--stop]
#   scripts/walk.sh --seed S        one seed, with its steps in words
# --seeds N: N seeds (default 100, unless --minutes is given); --minutes M:
# seeds until M minutes have passed; --from S: the first seed (default: a
# random one, printed); --steps K: steps per seed (default the test's own);
# -j J: J walks at once (default 1); --stop: stop at the first failing seed;
# --digitado: the walk that types as a cashier against its own ledger
# (tst_PasseioDigitado).
# A seed fails on any mark of its walk, and also when its test failed without
# one (End called, an error that escaped a handler) or it never finished; the
# replay command printed is that of the walk that failed.
# Each batch's output is kept under build/walk/. BUILD_DIR: the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build}
seeds=""
minutes=""
from=$(( (RANDOM << 15 | RANDOM) + 1000 ))
steps=""
jobs=1
stop=0
one=""
target=tst_PasseioCaixas
replay="scripts/walk.sh"
while [ $# -gt 0 ]; do
  case "$1" in
    --seeds) seeds=$2; shift 2 ;;
    --minutes) minutes=$2; shift 2 ;;
    --from) from=$2; shift 2 ;;
    --steps) steps=$2; shift 2 ;;
    -j) jobs=$2; shift 2 ;;
    --stop) stop=1; shift ;;
    --seed) one=$2; shift 2 ;;
    --digitado) target=tst_PasseioDigitado; replay="scripts/walk.sh --digitado"; shift ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done
if [ -z "$seeds" ] && [ -z "$minutes" ]; then seeds=100; fi

# The test and the template database, built when missing or out of date.
if [ ! -f "$BUILD/build.ninja" ]; then
  bash scripts/install-deps.sh
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}" >/dev/null
fi
cmake --build "$BUILD" -j 2 --target $target dbcreate >/dev/null
if [ ! -f "$BUILD/template/VENDAS.FDB" ]; then
  (cd "$BUILD" && ctest -R '^template_database$' >/dev/null)
fi
built=$(find "$BUILD" -name $target -type f -perm -u+x | head -1)
logs="$BUILD/walk"
mkdir -p "$logs"
# A copy walks: the build may go on meanwhile.
test_bin="$logs/$target.$$"
cp "$built" "$test_bin"
trap 'rm -f "$test_bin"' EXIT
export QT_QPA_PLATFORM=offscreen
if [ -n "$steps" ]; then export QEL_PASSEIO_PASSOS=$steps; fi

if [ -n "$one" ]; then
  QEL_PASSEIO_SEMENTES="$one:1" "$test_bin" --gtest_filter='Mais/*' || exit 1
  exit 0
fi

batch=10
start=$(date +%s)
deadline=""
if [ -n "$minutes" ]; then deadline=$(( start + minutes * 60 )); fi
next=$from
walked=0
stepsrun=0
failed=()
first=""
# A failing seed: its line, and its number among those of this batch.
add_failed() {
  failed+=("$1")
  marked="$marked$2 "
  if [ -z "$first" ] || [ "$2" -lt "$first" ]; then first=$2; fi
}
echo "walking from seed $from (-j $jobs)"
while :; do
  if [ -n "$deadline" ] && [ "$(date +%s)" -ge "$deadline" ]; then break; fi
  if [ -n "$seeds" ] && [ "$walked" -ge "$seeds" ]; then break; fi
  pids=()
  outs=()
  firsts=()
  counts=()
  for _ in $(seq "$jobs"); do
    n=$batch
    if [ -n "$seeds" ]; then
      left=$(( seeds - walked - ${#outs[@]} * batch ))
      [ "$left" -le 0 ] && break
      [ "$left" -lt "$n" ] && n=$left
    fi
    out="$logs/seeds-$next-$n.log"
    QEL_PASSEIO_SEMENTES="$next:$n" "$test_bin" --gtest_filter='Mais/*' --gtest_brief=1 >"$out" 2>&1 &
    pids+=($!)
    outs+=("$out")
    firsts+=("$next")
    counts+=("$n")
    next=$(( next + n ))
  done
  for p in "${pids[@]}"; do wait "$p" || true; done
  for i in "${!outs[@]}"; do
    out=${outs[$i]}
    w=$(grep -c '^PASSEIO semente=' "$out" || true)
    s=$(awk -F'passos=' '/^PASSEIO semente=/ { n += $2 } END { print n + 0 }' "$out")
    walked=$(( walked + w ))
    stepsrun=$(( stepsrun + s ))
    marked=" "
    while read -r line; do
      [ -z "$line" ] && continue
      add_failed "$line" "$(echo "$line" | sed 's/.*semente=\([0-9]*\).*/\1/')"
    done < <(grep -o 'PASSEIO-FALHA semente=[0-9]* marcas=[^ ]*' "$out" || true)
    # A seed the test failed without the walk's marks (End called, an error
    # that escaped a handler, a failed expectation of the fixture), or one the
    # batch never finished (the process ended): it fails whatever its marks.
    for seed in $(seq "${firsts[$i]}" $(( firsts[$i] + counts[$i] - 1 ))); do
      case "$marked" in *" $seed "*) continue ;; esac
      if grep -q "FAILED  \] Mais/Passeio\..*GetParam() = semente $seed," "$out"; then
        add_failed "PASSEIO-FALHA semente=$seed marcas=TESTE" "$seed"
      elif ! grep -q "^PASSEIO semente=$seed " "$out"; then
        add_failed "PASSEIO-FALHA semente=$seed marcas=INACABADA" "$seed"
      fi
    done
  done
  if [ "$stop" = 1 ] && [ -n "$first" ]; then break; fi
done
elapsed=$(( $(date +%s) - start ))
echo "seeds walked: $walked, steps: $stepsrun, time: $(( elapsed / 60 )) min $(( elapsed % 60 )) s"
echo "failing seeds: ${#failed[@]}"
for f in "${failed[@]}"; do echo "  $f"; done
if [ -n "$first" ]; then
  echo "first failing seed: $first (its steps: $replay --seed $first; logs in $logs)"
  exit 1
fi
echo "no seed failed"
