#!/usr/bin/env python3
"""Turns scanner_bench's JSON output into the Markdown tables of bench/RESULTS.md (MB/s and ratios).

    summarize.py scanners.json [before.json]

With a second file (a run of an earlier build in the same session) the tables also show its figures."""
import json
import sys

FORMATS = ["quake list", "map-link list", "map-cell list", "region table", "world list"]
SIZES = {30720: "30 KB", 1048576: "1 MB", 31457280: "30 MB"}


def load(path):
    # The median of repeated runs when there are repetitions, else the single run.
    benchmarks = json.load(open(path))["benchmarks"]
    runs = {b["run_name"]: b for b in benchmarks if b.get("aggregate_name") == "median"}
    if not runs:
        runs = {b["name"]: b for b in benchmarks if b.get("run_type", "iteration") == "iteration"}
    return runs


def ms(runs, name):
    b = runs[name]
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["cpu_time"] * scale


def mbps(runs, name):
    return runs[name]["bytes_per_second"] / 1e6


def page_figures(runs, f, size, per_byte_1mb):
    scan = f"BM_Scan/format:{f}/bytes:{size}"
    count = f"BM_MarkerCount/format:{f}/bytes:{size}"
    per_byte = ms(runs, scan) / size
    scaling = f"{per_byte / per_byte_1mb:.2f}" if per_byte_1mb and size > 1048576 else ""
    return scan, count, ms(runs, scan) / ms(runs, count), per_byte, scaling


now = load(sys.argv[1])
before = load(sys.argv[2]) if len(sys.argv) > 2 else None

head = "| scanner | page | rows | scanner MB/s | memmem MB/s | scanner / memmem | per byte vs 1 MB |"
rule = "|---|---|---:|---:|---:|---:|---:|"
if before:
    head += " before: scanner MB/s | before: scanner / memmem | before: per byte vs 1 MB |"
    rule += "---:|---:|---:|"
print(head)
print(rule)
for f, label in enumerate(FORMATS):
    one_mb = {}
    for size, size_label in SIZES.items():
        row = ""
        for key, runs in (("now", now), ("before", before)):
            if not runs:
                continue
            scan, count, ratio, per_byte, scaling = page_figures(runs, f, size, one_mb.get(key))
            if size == 1048576:
                one_mb[key] = per_byte
            if key == "now":
                row = (f"| {label} | {size_label} | {int(runs[scan]['rows'])} | {mbps(runs, scan):.0f} | "
                       f"{mbps(runs, count):.0f} | {ratio:.1f}x | {scaling} |")
            else:
                row += f" {mbps(runs, scan):.0f} | {ratio:.1f}x | {scaling} |"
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
