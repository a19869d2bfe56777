#!/usr/bin/env python3
"""Turns scanner_bench's JSON output into the Markdown table of bench/RESULTS.md (MB/s and ratios)."""
import json
import sys

FORMATS = ["quake list", "map-link list", "map-cell list", "region table", "world list"]
SIZES = {30720: "30 KB", 1048576: "1 MB", 31457280: "30 MB"}

# The median of repeated runs when there are repetitions, else the single run.
benchmarks = json.load(open(sys.argv[1]))["benchmarks"]
runs = {b["run_name"]: b for b in benchmarks if b.get("aggregate_name") == "median"}
if not runs:
    runs = {b["name"]: b for b in benchmarks if b.get("run_type", "iteration") == "iteration"}


def ms(name):
    b = runs[name]
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["cpu_time"] * scale


def mbps(name):
    return runs[name]["bytes_per_second"] / 1e6


print("| scanner | page | rows | scanner MB/s | memmem MB/s | scanner / memmem | per byte vs 1 MB |")
print("|---|---|---:|---:|---:|---:|---:|")
for f, label in enumerate(FORMATS):
    per_byte_1mb = None
    for size, size_label in SIZES.items():
        scan = f"BM_Scan/format:{f}/bytes:{size}"
        count = f"BM_MarkerCount/format:{f}/bytes:{size}"
        ratio = ms(scan) / ms(count)
        per_byte = ms(scan) / size
        if size == 1048576:
            per_byte_1mb = per_byte
        scaling = f"{per_byte / per_byte_1mb:.2f}" if per_byte_1mb and size != 1048576 and size > 1048576 else ""
        print(f"| {label} | {size_label} | {int(runs[scan]['rows'])} | {mbps(scan):.0f} | {mbps(count):.0f} | "
              f"{ratio:.1f}x | {scaling} |")
print()
print("| feed (10,000 events) | scanner ms | baseline | baseline ms | scanner / baseline |")
print("|---|---:|---|---:|---:|")
for scan, base, label, base_label in [("BM_GeoJsonScan", "BM_GeoJsonFromJsonOnly", "USGS GeoJSON", "QJsonDocument::fromJson"),
                                      ("BM_FdsnScan", "BM_FdsnLineSplitOnly", "FDSN text", "QString::split('\\n')")]:
    print(f"| {label} | {ms(scan):.1f} | {base_label} | {ms(base):.1f} | {ms(scan) / ms(base):.1f}x |")
