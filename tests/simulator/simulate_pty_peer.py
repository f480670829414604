#!/usr/bin/python3
"""Drives `tavo simulate --port` from an independent host on a socat pseudo-terminal pair.

The default example project is built into a temporary copy; the simulator serves it on one end
of the pair while a python3-serial host on the other end writes and reads the module's memory
and registers with frames built here. Exit code 77 tells CTest the test was skipped.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from serialpeer import PtyPair, fail, frame, pairs, read_exactly  # noqa: E402

TAVO = sys.argv[1]
EXAMPLE = sys.argv[2]


def build_example(folder):
    project_folder = os.path.join(folder, "Nordaxis480x272")
    shutil.copytree(EXAMPLE, project_folder)
    project = os.path.join(project_folder, "Nordaxis480x272.nx")
    built = subprocess.run([TAVO, "build", project], capture_output=True, text=True)
    if built.returncode != 0:
        fail("tavo build failed: " + built.stderr)
    return project


def wait_until_served(host, request, answer):
    """Opening the port drops what arrived before: ask until the simulator answers."""
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        host.reset_input_buffer()
        host.write(request)
        host.flush()
        if read_exactly(host, len(answer), 0.2) == answer:
            # Requests that waited in the line before the port was opened may be answered
            # late: let them come and drop them.
            time.sleep(0.3)
            host.reset_input_buffer()
            return
    fail("the simulator never answered " + pairs(request))


def main():
    if shutil.which("socat") is None:
        print("SKIP: socat is not installed")
        return 77
    import serial
    with tempfile.TemporaryDirectory() as folder:
        project = build_example(folder)
        pty = PtyPair(folder)
        simulator = None
        try:
            host = serial.Serial(pty.host, 115200, timeout=0.05)
            simulator = subprocess.Popen([TAVO, "simulate", project, "--port", pty.tool],
                                         stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                         text=True)
            # R2 of the example has bit 2 clear: the memory starts at zero.
            wait_until_served(host, frame([0x83, 0x10, 0x00, 0x01]),
                              frame([0x83, 0x10, 0x00, 0x01, 0x00, 0x00]))

            write = frame([0x82, 0x10, 0x00, 0x00, 0x64])
            read = frame([0x83, 0x10, 0x00, 0x01])
            host.write(b"\x00\x13" + write + read)  # noise in front is dropped
            host.flush()
            answer = read_exactly(host, 9)
            if answer != frame([0x83, 0x10, 0x00, 0x01, 0x00, 0x64]):
                fail("the read after the write was answered with " + pairs(answer))

            # The third page of the sorted list (pictures 0, 1_main, 2_settings, 3_about).
            host.write(frame([0x80, 0x03, 0x00, 0x02]) + frame([0x81, 0x03, 0x02]))
            host.flush()
            answer = read_exactly(host, 8)
            if answer != frame([0x81, 0x03, 0x02, 0x00, 0x02]):
                fail("the register read was answered with " + pairs(answer))

            # A frame split across arrivals.
            host.write(read[:3])
            host.flush()
            time.sleep(0.1)
            host.write(read[3:])
            host.flush()
            if read_exactly(host, 9) != frame([0x83, 0x10, 0x00, 0x01, 0x00, 0x64]):
                fail("a split frame was not answered")

            simulator.send_signal(signal.SIGTERM)
            out, err = simulator.communicate(timeout=10)
            if simulator.returncode != 0:
                fail("tavo simulate ended with %d: %s" % (simulator.returncode, err))
            lines = out.splitlines()
            for expected in ("BAD 00 13", "RX " + pairs(write), "RX " + pairs(read),
                             "TX A5 5A 06 83 10 00 01 00 64", "RX A5 5A 04 80 03 00 02"):
                if expected not in lines:
                    fail("%r is not among the printed lines:\n%s" % (expected, out[-2000:]))
            host.close()
        finally:
            if simulator and simulator.poll() is None:
                simulator.kill()
            pty.stop()
    print("ok: a python3-serial host drove tavo simulate over a pty pair")
    return 0


if __name__ == "__main__":
    sys.exit(main())
