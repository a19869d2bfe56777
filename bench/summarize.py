#!/usr/bin/env python3
"""Turns scanner_bench's JSON output into the Markdown tables of bench/RESULTS.md (MB/s and ratios).

    summarize.py scanners.json [before.json]

Figures are of the fastest repetition when the run has a "min" aggregate (the least disturbed on a shared
machine), else the median, else the single run. With a second file (a run of an earlier build in the same
session) the page table also shows its ratios."""
import json
import sys

FORMATS = ["quake list", "map-link list", "map-cell list", "region table", "world list"]
SIZES = {30720: "30 KB", 1048576: "1 MB", 3145728: "3 MB", 31457280: "30 MB"}


def load(path):
    benchmarks = json.load(open(path))["benchmarks"]
    for aggregate in ("min", "median"):
        runs = {b["run_name"]: b for b in benchmarks if b.get("aggregate_name") == aggregate}
        if runs:
            return runs
    return {b["name"]: b for b in benchmarks if b.get("run_type", "iteration") == "iteration"}


def ms(runs, name):
    b = runs[name]
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["real_time"] * scale


def mbps(runs, name):
    # Of the page's bytes as downloaded (UTF-8), whatever the run reads.
    return runs[name]["page_bytes"] / 1e6 / (ms(runs, name) / 1e3)


def page_row(runs, f, size):
    scan = f"BM_Scan/format:{f}/bytes:{size}"
    utf8 = f"BM_MarkerCount/format:{f}/bytes:{size}"
    text = f"BM_MarkerCountText/format:{f}/bytes:{size}"
    return scan, utf8, text, ms(runs, scan) / ms(runs, text), ms(runs, scan) / ms(runs, utf8)


now = load(sys.argv[1])
before = load(sys.argv[2]) if len(sys.argv) > 2 else None

head = ("| scanner | page | rows | scanner MB/s | memmem over the text MB/s | scanner / memmem over the text "
        "| memmem over UTF-8 MB/s | scanner / memmem over UTF-8 | per byte vs 1 MB |")
rule = "|---|---|---:|---:|---:|---:|---:|---:|---:|"
if before:
    head += " before: scanner MB/s | before: scanner / memmem over the text | before: scanner / memmem over UTF-8 |"
    rule += "---:|---:|---:|"
print(head)
print(rule)
for f, label in enumerate(FORMATS):
    for size, size_label in SIZES.items():
        scan, utf8, text, ratio_text, ratio_utf8 = page_row(now, f, size)
        per_byte = ""
        if size > 1048576:
            one_mb = f"BM_Scan/format:{f}/bytes:1048576"
            per_byte = f"{(ms(now, scan) / size) / (ms(now, one_mb) / 1048576):.2f}"
        row = (f"| {label} | {size_label} | {int(now[scan]['rows'])} | {mbps(now, scan):.0f} | {mbps(now, text):.0f} | "
               f"{ratio_text:.1f}x | {mbps(now, utf8):.0f} | {ratio_utf8:.1f}x | {per_byte} |")
        if before:
            b_scan, _, _, b_text, b_utf8 = page_row(before, f, size)
            row += f" {mbps(before, b_scan):.0f} | {b_text:.1f}x | {b_utf8:.1f}x |"
        print(row)
print()
head = "| feed (10,000 events) | scanner ms | baseline | baseline ms | scanner / baseline |"
rule = "|---|---:|---|---:|---:|"
if before:
    head += " before: scanner ms | before: scanner / baseline |"
    rule += "---:|---:|"
print(head)
print(rule)
for scan, base, label, base_label in [("BM_GeoJsonScan", "BM_GeoJsonFromJsonOnly", "USGS GeoJSON", "QJsonDocument::fromJson"),
                                      ("BM_FdsnScan", "BM_FdsnLineSplitOnly", "FDSN text", "QString::split('\\n')")]:
    row = (f"| {label} | {ms(now, scan):.1f} | {base_label} | {ms(now, base):.1f} | "
           f"{ms(now, scan) / ms(now, base):.1f}x |")
    if before:
        row += f" {ms(before, scan):.1f} | {ms(before, scan) / ms(before, base):.1f}x |"
    print(row)
