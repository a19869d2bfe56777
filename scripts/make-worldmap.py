#!/usr/bin/python3
"""Draws the hit map's world picture (391 x 231, pale blue land on white) from the GSHHG
low-resolution shorelines that Debian ships in gmt-gshhg-low.

    apt-get install gmt-gshhg-low python3-netcdf4 python3-numpy python3-pil
    /usr/bin/python3 scripts/make-worldmap.py [src/resources/worldmap.png]

The picture is equirectangular. Its grid is that of the hit map window: the equator on row 114,
longitude 0 on column 195.5, 381 pixels for 360 degrees of longitude and 207 for 180 of latitude,
so that the window's longitude bands and degree labels sit over the right meridians.
"""
import sys

import netCDF4
import numpy as np
from PIL import Image, ImageDraw

SOURCE = "/usr/share/gmt-gshhg/binned_GSHHS_l.nc"
WIDTH, HEIGHT = 391, 231
X0, Y0 = 195.5, 114.0             # longitude 0, latitude 0
XSCALE, YSCALE = 381 / 360, 207 / 180
LAND = (198, 224, 250)            # pale blue; no colour of the magnitude scale
WATER = (255, 255, 255)
SUPER = 4                         # drawn this much larger, then reduced
LAND_LEVELS = {1, 5}              # shorelines and the Antarctic ice front; lakes stay land


def segments(path):
    d = netCDF4.Dataset(path)
    v = d.variables
    nlon = int(v["N_bins_in_360_longitude_range"][0])
    size = int(v["Bin_size_in_minutes"][0]) / 60.0
    npoints = int(v["N_points_in_file"][0])
    first_seg = v["Id_of_first_segment_in_a_bin"][:].astype(np.int64)
    nseg = v["N_segments_in_a_bin"][:].astype(np.int64)
    info = v["Embedded_npts_levels_exit_entry_for_a_segment"][:].astype(np.int64)
    first_pt = v["Id_of_first_point_in_a_segment"][:].astype(np.int64)
    rlon = (v["Relative_longitude_from_SW_corner_of_bin"][:].astype(np.int64) & 0xFFFF) / 65535.0 * size
    rlat = (v["Relative_latitude_from_SW_corner_of_bin"][:].astype(np.int64) & 0xFFFF) / 65535.0 * size
    counts = np.diff(np.append(first_pt, npoints))
    for b in range(len(first_seg)):
        lon_sw = (b % nlon) * size
        lat_sw = 90.0 - (b // nlon + 1) * size
        for s in range(first_seg[b], first_seg[b] + nseg[b]):
            if ((info[s] >> 6) & 7) not in LAND_LEVELS:
                continue
            p = first_pt[s]
            lons = lon_sw + rlon[p:p + counts[s]]
            lats = lat_sw + rlat[p:p + counts[s]]
            if lon_sw >= 180.0:
                lons = lons - 360.0
            yield lons, lats


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "src/resources/worldmap.png"
    w, h = WIDTH * SUPER, HEIGHT * SUPER
    canvas = Image.new("L", (w, h), 0)
    pen = ImageDraw.Draw(canvas)
    for lons, lats in segments(SOURCE):
        xs = (X0 + lons * XSCALE) * SUPER
        ys = (Y0 - lats * YSCALE) * SUPER
        pen.line(list(zip(xs.tolist(), ys.tolist())), fill=255, width=1)
    # Water is whatever the open ocean reaches; everything enclosed by shorelines is land. The frame
    # closes the shapes cut by the date line and Antarctica's southern edge.
    top, bottom = int((Y0 - 90 * YSCALE) * SUPER), int((Y0 + 90 * YSCALE) * SUPER)
    left, right = int((X0 - 180 * XSCALE) * SUPER), int((X0 + 180 * XSCALE) * SUPER)
    pen.rectangle([left, top, right, bottom], outline=255, width=1)
    mask = np.zeros((h, w), dtype=bool)
    mask[top:bottom, left:right] = True
    filled = canvas.copy()
    for lon, lat in [(-150, 0), (-30, 0), (70, -30), (0, 80), (160, 20), (-170, 60), (-60, -50)]:
        seed = (int((X0 + lon * XSCALE) * SUPER), int((Y0 - lat * YSCALE) * SUPER))
        if filled.getpixel(seed) == 0:
            ImageDraw.floodfill(filled, seed, 128)
    water = np.asarray(filled) == 128
    land = mask & ~water
    small = land.reshape(HEIGHT, SUPER, WIDTH, SUPER).mean(axis=(1, 3)) >= 0.5
    rgb = np.empty((HEIGHT, WIDTH, 3), dtype=np.uint8)
    rgb[:] = WATER
    rgb[small] = LAND
    Image.fromarray(rgb, "RGB").save(out, optimize=True)


if __name__ == "__main__":
    main()
