"""Builds the Debian package of the native game from a configured linux build, the same bytes
every time, and the same package as the source package's own build (debian/,
dpkg-buildpackage) makes: the build's own install (cmake --install --strip into the package's
folder, with the prefix /usr), the package's copyright file, changelog and lintian overrides
from debian/ where debhelper installs them, its control file made by dpkg-gencontrol from
debian/control and debian/changelog (as dh_gencontrol makes it) with the dependencies
dpkg-shlibdeps reads off the game, and the md5sums; every file and folder with the time
SOURCE_DATE_EPOCH names (by default the time of the source tree's last commit), the usual
permissions and root as owner.

  debian_package.py --cmake CMAKE --build BUILD --source SOURCE --version VERSION --output DEB
"""

import argparse
import hashlib
import os
import shutil
import subprocess
import sys

PACKAGE = "zelvo"
PREFIX = "/usr"
DOC = "usr/share/doc/" + PACKAGE
OVERRIDES = "usr/share/lintian/overrides/" + PACKAGE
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


def gzipped(path):
    """A file compressed as debhelper compresses documentation (dh_compress): gzip's best level,
    no name or time in the header."""
    return subprocess.run(["gzip", "-9nc", path], capture_output=True, check=True).stdout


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


def debian_version(changelog, upstream):
    """The package's version, as debian/changelog's latest entry gives it; its upstream part must
    be the build's version."""
    version = run(["dpkg-parsechangelog", "-l", changelog, "-S", "Version"]).strip()
    if version.rsplit("-", 1)[0] != upstream:
        raise SystemExit("debian/changelog's version %s is not one of the build's version %s"
                         % (version, upstream))
    return version


def main():
    parser = argparse.ArgumentParser()
    for option in ("--cmake", "--build", "--source", "--version", "--output"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    debian = os.path.join(args.source, "debian")
    changelog = os.path.join(debian, "changelog")
    version = debian_version(changelog, args.version)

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

    # The package's own documentation and lintian's overrides, from debian/, where debhelper
    # puts them (dh_installdocs, dh_installchangelogs and dh_compress, dh_lintian).
    write(os.path.join(root, DOC, "copyright"), read(os.path.join(debian, "copyright")))
    write(os.path.join(root, DOC, "changelog.Debian.gz"), gzipped(changelog))
    write(os.path.join(root, OVERRIDES), read(os.path.join(debian, PACKAGE + ".lintian-overrides")))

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
    # The control file as dh_gencontrol makes it: dpkg-gencontrol's fields from debian/control
    # and debian/changelog, the Installed-Size it counts, and the dependencies.
    os.makedirs(os.path.join(root, "DEBIAN"), exist_ok=True)
    run(["dpkg-gencontrol", "-p" + PACKAGE, "-P" + root, "-c" + os.path.join(debian, "control"),
         "-l" + changelog, "-f" + os.path.join(work, "files"), "-T" + os.path.join(work, "substvars"),
         "-Vshlibs:Depends=" + dependencies(work, games[0]), "-Vmisc:Depends=", "-v" + version],
        cwd=args.source)
    os.chmod(os.path.join(root, "DEBIAN", "control"), 0o644)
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
