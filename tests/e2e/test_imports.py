"""zelvo.exe is a 32-bit Windows GUI program that needs nothing but the system's DLLs."""

import os
import re
import subprocess
import unittest

import harness

# DLLs every Windows installation has (the C runtime msvcrt.dll and the Universal CRT
# included); a MinGW runtime DLL such as libstdc++-6.dll or libwinpthread-1.dll is not.
SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll", "advapi32.dll", "shell32.dll",
    "comctl32.dll", "comdlg32.dll", "ole32.dll", "oleaut32.dll", "shlwapi.dll", "winmm.dll",
    "version.dll", "ws2_32.dll", "imm32.dll", "ntdll.dll", "ucrtbase.dll",
}


def is_system_dll(name):
    name = name.lower()
    return name in SYSTEM_DLLS or name.startswith("api-ms-win-")


class ImportsTest(unittest.TestCase):

    def test_runs_on_the_system_dlls_alone(self):
        self.assertTrue(os.path.exists(harness.EXE), "zelvo.exe is not built at %s" % harness.EXE)
        out = subprocess.run([harness.OBJDUMP, "-p", harness.EXE], capture_output=True, check=True,
                             timeout=harness.TIMEOUT).stdout.decode(errors="replace")

        self.assertRegex(out, r"(?m)^Magic\s+010b\b", "not a PE32 (32-bit) image")
        self.assertRegex(out, r"(?m)^Subsystem\s+0+2\b", "not a Windows GUI program")

        dlls = re.findall(r"DLL Name:\s*(\S+)", out)
        self.assertTrue({"kernel32.dll", "user32.dll", "gdi32.dll"} <= {d.lower() for d in dlls},
                        "the window's own DLLs are missing from the imports: %r" % dlls)
        self.assertEqual([d for d in dlls if not is_system_dll(d)], [],
                         "imports from DLLs that are not part of Windows")


if __name__ == "__main__":
    harness.main()
