#!/usr/bin/env python3
"""Runs every campaign stage with both profiles and both bots over a fixed seed set through
vexlar-sim --json and writes docs/balance.md (per-stage tables) and docs/balance-winrate.svg.

usage: balance_report.py --sim build/bin/vexlar-sim [--battles 20] [--seed 1] [--jobs 4]
                         [--out docs] [--notes tools/balance-report/notes.md]
                         [--before FILE] [--save-results FILE] [--assets DIR]

--before FILE draws an earlier run's win rates (a file written by --save-results) as a dashed
curve next to the current one, so a tuning change shows its before and after.
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys

PROFILES = ("fresh", "progressed")
BOTS = ("greedy", "random")


def run_cell(sim, profile, bot, battles, seed, assets):
    cmd = [sim, "--all-stages", "--profile", profile, "--bot", bot, "--battles", str(battles), "--seed", str(seed),
           "--json"] + (["--assets", assets] if assets else [])
    done = subprocess.run(cmd, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"balance-report: {' '.join(cmd)} failed ({done.returncode}): {done.stderr.strip()}")
    lines = [json.loads(line) for line in done.stdout.splitlines() if line.strip()]
    return [line for line in lines if "outcome" in line]


def profiles_of(sim, assets):
    done = subprocess.run([sim, "--all-stages", "--show-profile"] + (["--assets", assets] if assets else []),
                          capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"balance-report: --show-profile failed: {done.stderr.strip()}")
    return [json.loads(line) for line in done.stdout.splitlines() if line.strip()]


def summarize(battles):
    n = len(battles)
    wins = [b for b in battles if b["outcome"] == "Win"]
    stars = [0, 0, 0, 0]
    for b in battles:
        stars[b["stars"]] += 1
    mean = lambda xs: sum(xs) / len(xs) if xs else 0.0
    return {
        "battles": n,
        "winRate": len(wins) / n if n else 0.0,
        "meanMoves": mean([b["movesUsed"] for b in battles]),
        "meanMovesWon": mean([b["movesUsed"] for b in wins]),
        "stars": stars,
        "bossHpLeft": mean([b["enemyHpLeft"] for b in battles]),
        "bossHpLeftLost": mean([b["enemyHpLeft"] for b in battles if b["outcome"] != "Win"]),
        "playerHpLeft": mean([b["playerHpLeft"] for b in battles]),
        "playerHpLeftWon": mean([b["playerHpLeft"] for b in wins]),
    }


def chart(stages, results, before, path):
    """Win rate against stage, one polyline per profile and bot; the earlier run dashed."""
    width, height, left, right, top, bottom = 760, 380, 60, 170, 30, 60
    plot_w, plot_h = width - left - right, height - top - bottom
    xs = {s: left + (plot_w * i / max(len(stages) - 1, 1)) for i, s in enumerate(stages)}
    y = lambda rate: top + plot_h * (1 - rate)
    colours = {("progressed", "greedy"): "#c0392b", ("progressed", "random"): "#e67e22",
               ("fresh", "greedy"): "#2471a3", ("fresh", "random"): "#76b7e0"}
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" font-family="sans-serif" '
           f'font-size="11">', f'<rect width="{width}" height="{height}" fill="white"/>',
           f'<text x="{left}" y="18" font-size="13">Win rate by stage (greedy and random bot, fresh and progressed '
           f'profile)</text>']
    for rate in (0, 0.25, 0.5, 0.75, 0.9, 1.0):
        out.append(f'<line x1="{left}" x2="{left + plot_w}" y1="{y(rate):.1f}" y2="{y(rate):.1f}" stroke="#ddd"/>')
        out.append(f'<text x="{left - 6}" y="{y(rate) + 4:.1f}" text-anchor="end">{int(rate * 100)}%</text>')
    chapter = None
    for s in stages:
        c = s.split("_")[1]
        if c != chapter and chapter is not None:
            out.append(f'<line x1="{xs[s] - plot_w / (2 * (len(stages) - 1)):.1f}" x2="{xs[s] - plot_w / (2 * (len(stages) - 1)):.1f}" '
                       f'y1="{top}" y2="{top + plot_h}" stroke="#999" stroke-dasharray="2,3"/>')
        chapter = c
        label = s.replace("stage_", "")
        out.append(f'<text x="{xs[s]:.1f}" y="{top + plot_h + 16}" text-anchor="middle">{label}</text>')
    out.append(f'<text x="{left + plot_w / 2}" y="{height - 14}" text-anchor="middle">stage</text>')

    def polyline(series, colour, dashed):
        pts = " ".join(f"{xs[s]:.1f},{y(series[s]):.1f}" for s in stages if s in series)
        dash = ' stroke-dasharray="5,4" stroke-opacity="0.6"' if dashed else ""
        return f'<polyline points="{pts}" fill="none" stroke="{colour}" stroke-width="2"{dash}/>'

    legend_y = top + 10
    for key, colour in colours.items():
        series = {s: results[key][s]["winRate"] for s in stages}
        out.append(polyline(series, colour, False))
        for s in stages:
            out.append(f'<circle cx="{xs[s]:.1f}" cy="{y(series[s]):.1f}" r="2.5" fill="{colour}"/>')
        out.append(f'<line x1="{left + plot_w + 12}" x2="{left + plot_w + 32}" y1="{legend_y}" y2="{legend_y}" '
                   f'stroke="{colour}" stroke-width="2"/>')
        out.append(f'<text x="{left + plot_w + 36}" y="{legend_y + 4}">{key[0]}, {key[1]}</text>')
        legend_y += 18
    if before:
        key = ("progressed", "greedy")
        series = {s: before[key[0]][key[1]][s]["winRate"] for s in stages if s in before[key[0]][key[1]]}
        out.append(polyline(series, colours[key], True))
        out.append(f'<line x1="{left + plot_w + 12}" x2="{left + plot_w + 32}" y1="{legend_y}" y2="{legend_y}" '
                   f'stroke="{colours[key]}" stroke-width="2" stroke-dasharray="5,4"/>')
        out.append(f'<text x="{left + plot_w + 36}" y="{legend_y + 4}">before tuning,</text>')
        out.append(f'<text x="{left + plot_w + 36}" y="{legend_y + 18}">progressed, greedy</text>')
    out.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--sim", required=True)
    ap.add_argument("--battles", type=int, default=20)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--out", default="docs")
    ap.add_argument("--notes", default=os.path.join(os.path.dirname(__file__), "notes.md"))
    ap.add_argument("--assets", help="content folder to play (default: the simulator's own)")
    ap.add_argument("--before")
    ap.add_argument("--save-results")
    args = ap.parse_args()

    cells = [(p, b) for p in PROFILES for b in BOTS]
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {cell: pool.submit(run_cell, args.sim, cell[0], cell[1], args.battles, args.seed, args.assets) for cell in cells}
        raw = {cell: f.result() for cell, f in futures.items()}
    stages = []
    for b in raw[cells[0]]:
        if b["stage"] not in stages:
            stages.append(b["stage"])
    results = {cell: {s: summarize([b for b in raw[cell] if b["stage"] == s]) for s in stages} for cell in cells}
    if args.save_results:
        with open(args.save_results, "w") as f:
            json.dump({p: {b: results[(p, b)] for b in BOTS} for p in PROFILES}, f, indent=1)
    before = None
    if args.before:
        with open(args.before) as f:
            before = json.load(f)

    os.makedirs(args.out, exist_ok=True)
    chart(stages, results, before, os.path.join(args.out, "balance-winrate.svg"))

    md = ["# Vexlar's campaign balance", "",
          "Written by `tools/balance-report/balance_report.py` from `vexlar-sim` runs; the hand-written parts come "
          "from `tools/balance-report/notes.md`. Regenerate after every content change:", "",
          "```", f"python3 tools/balance-report/balance_report.py --sim build/bin/vexlar-sim --battles {args.battles} "
          f"--seed {args.seed}" + (" --before tools/balance-report/before.json" if args.before else ""), "```", ""]
    if os.path.exists(args.notes):
        with open(args.notes) as f:
            md.append(f.read().rstrip())
            md.append("")
    md += ["## Method", "",
           f"Every stage, both profiles (`--profile fresh`, `--profile progressed`) and both bots (`--bot greedy`, "
           f"`--bot random`), {args.battles} battles per cell with seeds {args.seed} to {args.seed + args.battles - 1} "
           f"(battle i of a cell plays seed {args.seed} + i, for the game's generator and the bot's). Each battle is "
           f"a fresh runtime playing the real turn loop at 1/60 s frames. The bots tap a lit companion once per "
           f"opening of the board and never use boosters.", "",
           "![Win rate by stage](balance-winrate.svg)", "",
           "## The progressed profile per stage", "",
           "| stage | stages won | stars | gold earned | companions (level) | talents (level) | HP | MP | phys | magic | regen HP | regen MP |",
           "|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for p in profiles_of(args.sim, args.assets):
        talents = ", ".join(t.replace("_", "\\_") for t in p["talents"])
        companions = ", ".join(p["companions"]) or "none"
        md.append(f"| {p['stage']} | {p['stagesWon']} | {p['totalStars']} | {p['goldEarned']} | {companions} | "
                  f"{talents} | {p['hp']} | {p['mp']} | {p['physicAtk']} | {p['magicAtk']} | {p['regenHp']} | "
                  f"{p['regenMp']} |")
    md += ["", "## Per stage", "",
           "Win rate; mean moves used (all battles / won battles); stars 0/1/2/3 (battles); mean boss hit points "
           "left (all / lost battles); mean player hit points left (all / won battles).", ""]
    for s in stages:
        md += [f"### {s}", "", "| profile | bot | win rate | moves (all/won) | stars 0/1/2/3 | boss HP left (all/lost) | player HP left (all/won) |",
               "|---|---|---|---|---|---|---|"]
        for cell in cells:
            r = results[cell][s]
            md.append(f"| {cell[0]} | {cell[1]} | {r['winRate'] * 100:.0f}% | {r['meanMoves']:.1f} / {r['meanMovesWon']:.1f} | "
                      f"{'/'.join(str(x) for x in r['stars'])} | {r['bossHpLeft']:.0f} / {r['bossHpLeftLost']:.0f} | "
                      f"{r['playerHpLeft']:.0f} / {r['playerHpLeftWon']:.0f} |")
        md.append("")
    if before:
        md += ["## Before and after tuning", "",
               "Win rates of the greedy bot before the tuning (`--before`) and now, same seeds.", "",
               "| stage | fresh before | fresh now | progressed before | progressed now |", "|---|---|---|---|---|"]
        for s in stages:
            was = lambda p: before[p]["greedy"][s]["winRate"] * 100 if s in before[p]["greedy"] else float("nan")
            md.append(f"| {s} | {was('fresh'):.0f}% | {results[('fresh', 'greedy')][s]['winRate'] * 100:.0f}% | "
                      f"{was('progressed'):.0f}% | {results[('progressed', 'greedy')][s]['winRate'] * 100:.0f}% |")
        md.append("")
    md += ["## Win rates at a glance", "", "| stage | " + " | ".join(f"{p} {b}" for p, b in cells) + " |",
           "|---|" + "---|" * len(cells)]
    for s in stages:
        md.append(f"| {s} | " + " | ".join(f"{results[c][s]['winRate'] * 100:.0f}%" for c in cells) + " |")
    md.append("")
    with open(os.path.join(args.out, "balance.md"), "w") as f:
        f.write("\n".join(md))
    print(f"balance-report: wrote {os.path.join(args.out, 'balance.md')} and balance-winrate.svg "
          f"({len(stages)} stages, {args.battles} battles per cell)")


if __name__ == "__main__":
    main()
