#!/usr/bin/env python3
"""Packs the assets for the page in two parts: what the title and the picker
show (the menus' sections of art/asset_list.txt), loaded before the first
frame, and everything else, fetched while the title already plays.

    package_assets.py FILE_PACKAGER ASSETS_DIR ASSET_LIST OUT_DIR
"""
import os
import subprocess
import sys

# The asset list's sections the title, the picker and their panels need.
FIRST_SECTIONS = ("Title screen", "Activity picker", "Settings panels", "Particle files", "Desktop host dialogs")


def first_files(asset_list):
    files, take = [], False
    with open(asset_list, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("#"):
                take = line[1:].strip().startswith(FIRST_SECTIONS)
            elif line and take:
                files.append(line)
    return files


def pack(packager, assets, names, out_dir, name):
    # One --preload per file, each to its place under /assets. Run in OUT_DIR
    # with OUT_DIR "." so the loader names its package by its own file name.
    args = [sys.executable, packager, os.path.join(out_dir, name + ".data"), "--js-output=" +
            os.path.join(out_dir, name + ".js"), "--preload"]
    args += [os.path.join(assets, n) + "@/assets/" + n for n in sorted(names)]
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)


def main():
    packager, assets, asset_list, out_dir = sys.argv[1:5]
    every = set(os.listdir(assets))
    first = {n for n in first_files(asset_list) if n in every}
    pack(packager, assets, first, out_dir, "assets-first")
    pack(packager, assets, every - first, out_dir, "assets-rest")


if __name__ == "__main__":
    main()
