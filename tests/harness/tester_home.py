"""Runs a command as a tester whose home holds desktop settings of their own that the tests
must not depend on: openbox's rc.xml with focusNew set to no (a new window is not focused)
and icewm's preferences that focus nothing on its own (the pointer decides).

  tester_home.py COMMAND...

HOME (with XDG_CONFIG_HOME unset, so ~/.config counts) is a fresh folder holding those
files for as long as COMMAND runs; its exit status is the command's.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

OPENBOX_DEFAULTS = "/etc/xdg/openbox/rc.xml"
ICEWM_PREFERENCES = "ClickToFocus=0\nFocusOnMap=0\nFocusOnMapTransient=0\nFocusOnAppRaise=0\n"


def write_home(home):
    with open(OPENBOX_DEFAULTS) as f:
        rc = f.read()
    rc, count = re.subn(r"<focusNew>\w+</focusNew>", "<focusNew>no</focusNew>", rc)
    if count != 1:
        raise SystemExit("tester_home.py: %s has no one focusNew" % OPENBOX_DEFAULTS)
    for folder, name, text in ((".config/openbox", "rc.xml", rc), (".icewm", "preferences", ICEWM_PREFERENCES),
                               (".config/icewm", "preferences", ICEWM_PREFERENCES)):
        os.makedirs(os.path.join(home, folder), exist_ok=True)
        with open(os.path.join(home, folder, name), "w") as f:
            f.write(text)


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    home = tempfile.mkdtemp(prefix="zelvo-tester-home-")
    try:
        write_home(home)
        env = dict(os.environ, HOME=home)
        for name in ("XDG_CONFIG_HOME", "ICEWM_PRIVCFG"):
            env.pop(name, None)
        return subprocess.run(sys.argv[1:], env=env).returncode
    finally:
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
