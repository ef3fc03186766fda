#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Formats Google Benchmark JSON output of kxlabel_bench as Markdown tables.

Benchmarks are named <case>/<side>/<input> (a "/process_time" suffix, for
cases that count every thread of the process, is dropped); "ours" is our
label, every other side a peer. For each case: one row per input with our time, each peer's
time and the ratio peer / ours (above 1: we are faster), and our cost per KB
of caption. Medians are used where repetitions were run; times are the
process's CPU time.

Usage: bench_table.py [RATIO=]BENCH.json ... [MEMORY.json ...]

A file given as RATIO=BENCH.json holds a run at that device pixel ratio
(QT_SCALE_FACTOR); the first such file's tables are printed in full, the
others' as sections of their own, and a last table gives the ratio peer /
ours of the cases run at more than one device pixel ratio side by side.
A file without RATIO= is read as a run at ratio 1 (and memory figures);
its cases join the first run's tables.
"""
import json
import sys

CASES = [
    ("pipeline", "Full pipeline while typing: set caption, lay out, paint (objects kept, caption alternates)"),
    ("pipeline-cold", "Full pipeline from scratch: new object per iteration (our caches empty)"),
    ("first-paint", "A new label in a running application: new object, caption, layout, paint (shared caches warm)"),
    ("cold", "The same with every cache of ours emptied before each iteration"),
    ("window", "A window of 200 labels with short captions: created, laid out by a QVBoxLayout, painted once"),
    ("repaint", "Repaint only (text laid out before)"),
    ("relayout", "Relayout on a width change (100..700 px)"),
    ("hover", "Hover: enter and leave a link, each followed by a repaint (one iteration = enter + leave)"),
    ("hover-relayout", "Hover: enter and leave a link, relayout only (one iteration = enter + leave)"),
    ("scroll", "The help text in a QScrollArea in a shown window: one 20 px step of the scroll bar and the repaint "
     "Qt does for it (down to the end and back up); peer: a rich-text QLabel in the same scroll area"),
    ("hover-paint", "Hover in a shown window: enter and leave a link, each followed by the repaint Qt does for what "
     "the label asked for (one iteration = enter + leave); peer: the whole label asked for"),
    ("cells", "200 short captions painted into list rows as a delegate paints them, a new object per caption per "
     "paint (ours: the markup document; peer: a QTextDocument per cell)"),
    ("cells-kept", "The same with the 200 objects made once and only painted"),
    ("view-page", "A QTableView of 10,000 rows x 3 columns of short captions: one page scrolled on and the whole "
     "viewport painted (new rows every page); qtextdocument: a QTextDocument from HTML per paint and size hint; "
     "plain: QStyledItemDelegate with plain text; styleonly: the cells without text"),
    ("view-repaint", "The same view: the same page painted again"),
    ("view-show", "The same view made, shown, its columns sized to their contents (size hints of up to 1000 rows a "
     "column) and painted once"),
    ("qml-list-show", "A Qt Quick ListView of 1000 short captions that wrap at its width, 480 x 640: made, laid out "
     "and rendered once (ours: KxLabel; painted: the markup document in a QQuickPaintedItem; text-richtext and "
     "text-styledtext: Text with the same content as HTML)"),
    ("qml-list-page", "The same list shown: one page scrolled on and rendered (new rows every page)"),
    ("qml-list-step", "The same list shown: 10 pixels scrolled on and rendered (a frame of a flick)"),
    ("build", "Item builder (tokenizer + word items) / QTextDocument::setHtml without layout"),
    ("tokenize", "Tokenizer alone"),
]
INPUTS = ["memo", "help", "1K", "10K", "100K", "1M", "200", "10000x3", "10000x3@2x", "1000", "1000@2x"]
UNIT_US = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def load(paths):
    runs = {}
    context = None
    for path in paths:
        with open(path) as f:
            data = json.load(f)
        context = context or data.get("context", {})
        have_aggregates = any("aggregate_name" in b for b in data["benchmarks"])
        for b in data["benchmarks"]:
            if have_aggregates and b.get("aggregate_name") != "median":
                continue
            name = b.get("run_name", b["name"]).replace("/iterations:1", "").replace("/process_time", "")
            parts = name.split("/")
            if len(parts) != 3:
                continue
            b["cpu_us"] = b["cpu_time"] * UNIT_US[b.get("time_unit", "ns")]
            runs[tuple(parts)] = b
    return runs, context or {}


def fmt_time(us):
    if us >= 1e6:
        return "%.2f s" % (us / 1e6)
    if us >= 1e3:
        return "%.3g ms" % (us / 1e3)
    return "%.3g µs" % us


def print_cases(runs, heading="###"):
    for case, title in CASES:
        inputs = [i for i in INPUTS if (case, "ours", i) in runs]
        if not inputs:
            continue
        peers = sorted({side for (c, side, _i) in runs if c == case and side != "ours"})
        print()
        print("%s %s: %s" % (heading, case, title))
        print()
        head = ["input", "KB", "ours"]
        for p in peers:
            head += [p, "%s / ours" % p]
        head.append("ours per KB")
        if case in ("build", "tokenize"):
            head.append("ours MB/s")
        print("| " + " | ".join(head) + " |")
        print("|" + "---|" * len(head))
        per_kb = {}
        for i in inputs:
            ours = runs[(case, "ours", i)]
            kb = ours.get("caption_kb", 0.0)
            row = [i, "%.1f" % kb, fmt_time(ours["cpu_us"])]
            for p in peers:
                peer = runs.get((case, p, i))
                if peer is None:
                    row += ["", ""]
                else:
                    row += [fmt_time(peer["cpu_us"]), "%.1f×" % (peer["cpu_us"] / ours["cpu_us"])]
                    per_kb.setdefault(p, {})[i] = peer["cpu_us"] / kb if kb else None
            per_kb.setdefault("ours", {})[i] = ours["cpu_us"] / kb if kb else None
            row.append(fmt_time(ours["cpu_us"] / kb) if kb else "")
            if case in ("build", "tokenize"):
                row.append("%.0f" % (ours.get("bytes_per_second", 0) / 1e6))
            print("| " + " | ".join(row) + " |")
        growth = []
        for side in ["ours"] + peers:
            kb = per_kb.get(side, {})
            if kb.get("10K") and kb.get("1M"):
                growth.append("%s %.2f×" % (side, kb["1M"] / kb["10K"]))
        if growth:
            print()
            print("Cost per KB at 1M relative to 10K: " + ", ".join(growth) + ".")


def print_ratios(by_ratio):
    """One row per case, input and peer run at more than one ratio."""
    ratios = [r for r, _ in by_ratio]
    rows = []
    for case, _title in CASES:
        for i in INPUTS:
            peers = set()
            for _r, runs in by_ratio:
                peers |= {side for (c, side, inp) in runs if c == case and inp == i and side != "ours"}
            for p in sorted(peers):
                cells = []
                for _r, runs in by_ratio:
                    ours, peer = runs.get((case, "ours", i)), runs.get((case, p, i))
                    cells.append("%.2f×" % (peer["cpu_us"] / ours["cpu_us"]) if ours and peer else "")
                if sum(1 for c in cells if c) > 1:
                    rows.append(["%s %s" % (case, i), p] + cells)
    if not rows:
        return
    print()
    print("### The cases at every device pixel ratio: peer / ours")
    print()
    head = ["case", "peer"] + ["ratio %s" % r for r in ratios]
    print("| " + " | ".join(head) + " |")
    print("|" + "---|" * len(head))
    for row in rows:
        print("| " + " | ".join(row) + " |")


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    by_ratio = []
    memory = []
    for arg in argv[1:]:
        if "=" in arg:
            ratio, path = arg.split("=", 1)
            by_ratio.append((ratio, path))
        else:
            memory.append(arg)
    if not by_ratio:
        by_ratio, memory = [("1", memory[0])], memory[1:]
    loaded = []
    for ratio, path in by_ratio:
        runs, context = load([path])
        loaded.append((ratio, runs, context))
    # Files without RATIO= (the QML program's runs, the memory figures) join
    # the first run's tables.
    extra, _context = load(memory) if memory else ({}, {})
    for key, value in extra.items():
        loaded[0][1].setdefault(key, value)
    runs, context = loaded[0][1], loaded[0][2]
    print("Run on %s: %s CPUs at %s MHz, load average %s; %s." % (
        context.get("host_name", "?"), context.get("num_cpus", "?"), context.get("mhz_per_cpu", "?"),
        ", ".join("%.1f" % x for x in context.get("load_avg", [])), context.get("date", "?")))
    print("Times: CPU time per iteration (median of the repetitions); ratio = peer / ours.")
    if len(loaded) > 1:
        print("Device pixel ratio of the tables below: %s." % loaded[0][0])
    print_cases(runs)
    for ratio, other, _context in loaded[1:]:
        print()
        print("### At device pixel ratio %s" % ratio)
        print_cases(other, "####")
    if len(loaded) > 1:
        print_ratios([(r, x) for r, x, _c in loaded])
    runs = extra
    small = [(side, runs[("memory", side, "1K")]) for side in ("ours", "qlabel", "qtextdocument")
             if ("memory", side, "1K") in runs]
    if small:
        print()
        print("### memory: the 1K caption set and painted once (each side in a process of its own)")
        print()
        print("| side | heap held | peak resident set growth |")
        print("|---|---|---|")
        for side, b in small:
            print("| %s | %.2f MB | %.2f MB |" % (side, b.get("heap_MB", 0), b.get("peak_rss_MB", 0)))
    mem = [(side, runs[("memory", side, "1M")]) for side in ("ours", "qtextdocument") if ("memory", side, "1M") in runs]
    if mem:
        print()
        print("### memory: the 1M caption set, laid out and painted once (each side in a process of its own)")
        print()
        print("| side | heap held | peak resident set growth | word items | bytes per word item | heap per item |")
        print("|---|---|---|---|---|---|")
        for side, b in mem:
            items = b.get("items")
            print("| %s | %.1f MB | %.1f MB | %s | %s | %s |" % (
                side, b.get("heap_MB", 0), b.get("peak_rss_MB", 0), "%d" % items if items else "",
                "%.0f B" % b["bytes_per_item"] if "bytes_per_item" in b else "",
                "%.0f B" % b["heap_per_item"] if "heap_per_item" in b else ""))
    for name, what in (("10M", "the generated caption at 10 MB"),
                       ("10M-short", "10 MB of plain words of two to six letters")):
        big = runs.get(("memory", "ours", name))
        if big:
            print()
            print("%s (ours, a process of its own): %d word items, heap held %.1f MB (%.0f B per item), "
                  "peak resident set growth %.1f MB." % (what, big.get("items", 0), big.get("heap_MB", 0),
                                                         big.get("heap_per_item", 0), big.get("peak_rss_MB", 0)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
