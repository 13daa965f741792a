#!/usr/bin/env bash
# The whole-process figures of the windowed game, each as the median of several runs:
#   frame cost (main-thread CPU per frame, from --frame-report) in the lobby and in a battle with
#   effects, the lobby's idle CPU (user+sys over wall), start-up to the first lobby frame, and the
#   battle's peak resident memory. Software renderer, 540 x 960 window.
# Usage: bench/measure-window.sh [VEXLAR_EXE] [RUNS]   (default build-perf/bin/vexlar, 5 runs)
# Under Xvfb by default; VIDEO=dummy uses SDL's dummy video driver instead (no X server).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
exe="$(realpath "${1:-$root/build-perf/bin/vexlar}")"
runs="${2:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software TZ=UTC
# On X11 SDL would hand the software renderer's picture to OpenGL to show it; show it directly.
export SDL_FRAMEBUFFER_ACCELERATION=0
run() {
  if [ "${VIDEO:-x11}" = dummy ]; then
    SDL_VIDEODRIVER=dummy "$@"
  else
    xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
  fi
}
cat > "$work/battle.vxs" <<'SCRIPT'
wait 2
play 6
wait 2
SCRIPT
median() { sort -n | awk '{v[NR]=$1} END {if (NR%2) print v[(NR+1)/2]; else printf "%.3f\n", (v[NR/2]+v[NR/2+1])/2}'; }
figure() { awk -v k="$1" '$1==k {print $2}' "$2"; }
# A returning player's save (the first launch makes the profile).
run "$exe" --save-dir "$work/save" --scene LobbyNew --tutorial off --frames 10 >/dev/null 2>&1
for i in $(seq "$runs"); do
  run /usr/bin/time -f "%U %S %e %M" -o "$work/lobby-time-$i" "$exe" --save-dir "$work/save" --scene LobbyNew \
    --tutorial off --frames 600 --frame-report "$work/lobby-$i" >/dev/null 2>&1
  run "$exe" --save-dir "$work/save" --scene LobbyNew --tutorial off --frames 1 --frame-report "$work/start-$i" \
    >/dev/null 2>&1
  run /usr/bin/time -f "%U %S %e %M" -o "$work/battle-time-$i" "$exe" --save-dir "$work/save" \
    --scene Scenes/InGameMirel --stage stage_3_5 --tutorial off --script "$work/battle.vxs" \
    --frame-report "$work/battle-$i" >/dev/null 2>&1
done
each() { for i in $(seq "$runs"); do "$@" "$i"; done | median; }
lobby_cpu() { figure cpu_ms_median "$work/lobby-$1"; }
lobby_p95() { figure cpu_ms_p95 "$work/lobby-$1"; }
lobby_fps() { figure frames_per_second "$work/lobby-$1"; }
lobby_idle() { awk '{printf "%.1f\n", ($1+$2)/$3*100}' "$work/lobby-time-$1"; }
battle_cpu() { figure cpu_ms_median "$work/battle-$1"; }
battle_p95() { figure cpu_ms_p95 "$work/battle-$1"; }
battle_rss() { awk '{printf "%.1f\n", $4/1024}' "$work/battle-time-$1"; }
start_ms() { figure start_to_first_frame_ms "$work/start-$1"; }
echo "runs: $runs; video: ${VIDEO:-x11}; $exe"
echo "lobby   cpu ms/frame median $(each lobby_cpu)  p95 $(each lobby_p95)  fps $(each lobby_fps)  idle CPU % of a core $(each lobby_idle)"
echo "battle  cpu ms/frame median $(each battle_cpu)  p95 $(each battle_p95)  peak RSS MB $(each battle_rss)"
echo "start   to first lobby frame ms $(each start_ms)"
