"""Packs the release archive the same way every time: the files in the order given, in one
folder, each with the time SOURCE_DATE_EPOCH names (by default the time of the source tree's
last commit), no owner, permissions or other trace of the machine; then writes the archive's
SHA-256 beside it, in the form sha256sum -c reads.

  release_zip.py --source DIR --output ARCHIVE.zip --folder NAME FILE...
"""

import argparse
import hashlib
import os
import subprocess
import sys
import time
import zipfile

# The earliest time a zip entry can hold (1980-01-01 00:00:00).
ZIP_EPOCH = 315532800
# MS-DOS: the entries carry only the archive's own file attributes, none of Unix's.
CREATED_ON_MSDOS = 0
FILE_ATTRIBUTE_ARCHIVE = 0x20


def source_date_epoch(source):
    """SOURCE_DATE_EPOCH if it is set, else the commit time of the source tree's HEAD, else the
    earliest time a zip can hold (a tree that is not a git checkout)."""
    value = os.environ.get("SOURCE_DATE_EPOCH")
    if value:
        return int(value)
    try:
        out = subprocess.run(["git", "-C", source, "log", "-1", "--format=%ct"], capture_output=True,
                             text=True, check=True).stdout.strip()
        return int(out)
    except (OSError, subprocess.CalledProcessError, ValueError):
        return ZIP_EPOCH


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--folder", required=True)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()

    # Zip entries hold a calendar time of two-second steps; UTC, so the time zone of the
    # machine does not show.
    stamp = max(source_date_epoch(args.source), ZIP_EPOCH)
    date_time = time.gmtime(stamp - stamp % 2)[:6]
    partial = args.output + ".part"
    with zipfile.ZipFile(partial, "w") as archive:
        for path in args.files:
            entry = zipfile.ZipInfo(args.folder + "/" + os.path.basename(path), date_time)
            entry.create_system = CREATED_ON_MSDOS
            entry.external_attr = FILE_ATTRIBUTE_ARCHIVE
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as f:
                archive.writestr(entry, f.read(), compresslevel=9)
    os.replace(partial, args.output)

    with open(args.output, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    with open(args.output + ".sha256", "w", newline="\n") as f:
        f.write("%s  %s\n" % (digest, os.path.basename(args.output)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
