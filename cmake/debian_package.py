"""Builds the Debian package of the native game from a configured linux build, the same bytes
every time: the build's own install (cmake --install --strip into the package's folder, with
the prefix /usr), the package's copyright file (the tree's licence) and changelog, its control
file with the dependencies dpkg-shlibdeps reads off the game, and the md5sums; every file and
folder with the time SOURCE_DATE_EPOCH names (by default the time of the source tree's last
commit), the usual permissions and root as owner.

  debian_package.py --cmake CMAKE --build BUILD --source SOURCE --version VERSION --output DEB
"""

import argparse
import gzip
import hashlib
import os
import re
import shutil
import subprocess
import sys

PACKAGE = "zelvo"
PREFIX = "/usr"
DOC = "usr/share/doc/" + PACKAGE
# The time of a tree that is not a git checkout, as the Windows release takes it.
FALLBACK_EPOCH = 315532800


def run(args, **kwargs):
    done = subprocess.run(args, capture_output=True, text=True, **kwargs)
    if done.returncode != 0:
        sys.stderr.write(done.stdout + done.stderr)
        raise SystemExit("%s failed" % " ".join(args))
    return done.stdout


def source_date_epoch(source):
    value = os.environ.get("SOURCE_DATE_EPOCH")
    if value:
        return int(value)
    try:
        return int(run(["git", "-C", source, "log", "-1", "--format=%ct"]))
    except (OSError, SystemExit, ValueError):
        return FALLBACK_EPOCH


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data, mode=0o644):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    os.chmod(path, mode)


def gzipped(data):
    """Compressed as Debian's tools compress documentation: the best level, no name or time."""
    return gzip.compress(data, compresslevel=9, mtime=0)


def copyright_file(licence):
    """The tree's licence in Debian's machine-readable copyright format (Expat is Debian's name
    for the MIT licence)."""
    lines = licence.decode("utf-8").rstrip("\n").split("\n")
    holder = next(line for line in lines if line.startswith("Copyright"))
    text = "\n".join(" " + line if line.strip() else " ." for line in lines)
    return ("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
            "Upstream-Name: Zelvo\n"
            "\n"
            "Files: *\n"
            "Copyright: %s\n"
            "License: Expat\n"
            "%s\n" % (holder.replace("Copyright (c) ", "").replace("Copyright ", ""), text)).encode("utf-8")


def walk(root):
    """Every folder and file under root, relative to it, in name order."""
    found = []
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in dirs + sorted(files):
            found.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(found)


def dependencies(work, program):
    """The Depends field that dpkg-shlibdeps reads off the program's shared libraries. It works in
    a source folder of its own, whose debian/control names the package."""
    control = os.path.join(work, "debian", "control")
    write(control, ("Source: %s\n\nPackage: %s\nArchitecture: any\n" % (PACKAGE, PACKAGE)).encode())
    out = run(["dpkg-shlibdeps", "-O", "-e" + os.path.relpath(program, work)], cwd=work)
    for line in out.splitlines():
        if line.startswith("shlibs:Depends="):
            return line.split("=", 1)[1]
    raise SystemExit("dpkg-shlibdeps named no dependencies")


def main():
    parser = argparse.ArgumentParser()
    for option in ("--cmake", "--build", "--source", "--version", "--output"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()

    work = os.path.join(args.build, "debian-package")
    root = os.path.join(work, "debian", PACKAGE)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(root)

    # The files every install lays down, as the build installs them. The install's list of the
    # files it wrote is the build's record of its own last install, which is kept.
    manifest = os.path.join(args.build, "install_manifest.txt")
    kept = read(manifest) if os.path.exists(manifest) else None
    run([args.cmake, "--install", args.build, "--prefix", PREFIX, "--strip"],
        env=dict(os.environ, DESTDIR=root))
    if kept is None:
        os.remove(manifest)
    else:
        write(manifest, kept)

    # The package's own documentation.
    write(os.path.join(root, DOC, "copyright"), copyright_file(read(os.path.join(args.source, "LICENSE"))))
    write(os.path.join(root, DOC, "changelog.gz"),
          gzipped(read(os.path.join(args.source, "data", "debian", "changelog"))))

    # What dpkg sees of each file: the usual permissions, executables in the games' folder only.
    entries = walk(root)
    files = [e for e in entries if os.path.isfile(os.path.join(root, e))]
    for entry in entries:
        path = os.path.join(root, entry)
        if os.path.isdir(path):
            os.chmod(path, 0o755)
        else:
            os.chmod(path, 0o755 if entry.startswith("usr/games/") else 0o644)

    games = [os.path.join(root, e) for e in files if e.startswith("usr/games/")]
    if len(games) != 1:
        raise SystemExit("the install put %d programs in usr/games" % len(games))
    # Installed-Size, in KiB, as dpkg-gencontrol counts it: each file rounded up, one for each
    # folder.
    size = sum((os.path.getsize(os.path.join(root, e)) + 1023) // 1024 for e in files)
    size += len(entries) - len(files)
    with open(os.path.join(args.source, "data", "debian", "control"), encoding="utf-8") as f:
        control = f.read()
    fields = {
        "PROJECT_VERSION": args.version,
        "ARCHITECTURE": run(["dpkg", "--print-architecture"]).strip(),
        "INSTALLED_SIZE": str(size),
        "DEPENDS": dependencies(work, games[0]),
    }
    for name, value in fields.items():
        control = control.replace("@%s@" % name, value)
    if re.search(r"@[A-Z_]+@", control):
        raise SystemExit("the control file keeps a field unfilled:\n" + control)
    write(os.path.join(root, "DEBIAN", "control"), control.encode("utf-8"))
    sums = "".join("%s  %s\n" % (hashlib.md5(read(os.path.join(root, e))).hexdigest(), e) for e in files)
    write(os.path.join(root, "DEBIAN", "md5sums"), sums.encode("utf-8"))

    stamp = source_date_epoch(args.source)
    for entry in walk(root) + ["."]:
        os.utime(os.path.join(root, entry), (stamp, stamp), follow_symlinks=False)

    partial = args.output + ".part"
    run(["dpkg-deb", "--root-owner-group", "-Zxz", "-z9", "--threads-max=1", "--build", root, partial],
        env=dict(os.environ, SOURCE_DATE_EPOCH=str(stamp)))
    os.replace(partial, args.output)
    print("Built %s" % args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
