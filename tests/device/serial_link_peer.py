#!/usr/bin/python3
"""Drives `tavo send` against an independent host on a socat pseudo-terminal pair.

The host side uses python3-serial and its own CRC-16/MODBUS, so frames are checked by code
that shares nothing with the tool. Exit code 77 tells CTest the test was skipped.
"""
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TAVO = sys.argv[1]
TIMEOUT_MS = 3000


def crc16_modbus(data):
    crc = 0xFFFF
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def frame(instruction_and_body, crc=False):
    body = bytes(instruction_and_body)
    if crc:
        value = crc16_modbus(body)
        body += bytes([value & 0xFF, value >> 8])
    return bytes([0xA5, 0x5A, len(body)]) + body


def pairs(data):
    return " ".join("%02X" % b for b in data)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def read_exactly(port, count, seconds=5.0):
    data = b""
    deadline = time.monotonic() + seconds
    while len(data) < count and time.monotonic() < deadline:
        data += port.read(count - len(data))
    return data


class PtyPair:
    """Two linked pseudo-terminals: `tool` for tavo, `host` for the python side."""

    def __init__(self, folder):
        self.tool = os.path.join(folder, "tool")
        self.host = os.path.join(folder, "host")
        self.socat = subprocess.Popen(
            ["socat", "pty,raw,echo=0,link=" + self.tool, "pty,raw,echo=0,link=" + self.host],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 5
        while not (os.path.exists(self.tool) and os.path.exists(self.host)):
            if time.monotonic() > deadline or self.socat.poll() is not None:
                fail("socat did not create the pseudo-terminals")
            time.sleep(0.02)

    def stop(self):
        if self.socat.poll() is None:
            self.socat.send_signal(signal.SIGTERM)
            self.socat.wait(5)


def tavo_send(port, timeout_ms, frames, extra=()):
    return subprocess.Popen([TAVO, "send", "--port", port, "--timeout", str(timeout_ms)]
                            + list(extra) + [pairs(f) for f in frames],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def frames_both_ways(folder):
    import serial
    pty = PtyPair(folder)
    try:
        host = serial.Serial(pty.host, 115200, timeout=0.1)
        # The CLI's own frame builder must agree with the host's CRC.
        built = subprocess.run([TAVO, "frame", "write-vp", "0010", "0001", "--crc"],
                               capture_output=True, text=True, check=True).stdout.strip()
        expected_write = frame([0x82, 0x00, 0x10, 0x00, 0x01], crc=True)
        if built != pairs(expected_write):
            fail("tavo frame printed %s, host expects %s" % (built, pairs(expected_write)))
        read = frame([0x83, 0x10, 0x00, 0x01], crc=True)
        tool = tavo_send(pty.tool, TIMEOUT_MS, [expected_write, read], ["--crc"])

        sent = read_exactly(host, len(expected_write) + len(read))
        if sent != expected_write + read:
            fail("host received %s" % pairs(sent))

        answer = frame([0x83, 0x10, 0x00, 0x01, 0x00, 0x64], crc=True)
        second = frame([0x81, 0x03, 0x02, 0x00, 0x02], crc=True)
        damaged = bytearray(answer)
        damaged[-1] ^= 0xFF
        host.write(b"\x00" + answer + bytes(damaged))
        host.flush()
        time.sleep(0.05)
        host.write(second[:4])  # a frame split across arrivals
        host.flush()
        time.sleep(0.1)
        host.write(second[4:])
        host.flush()

        out, err = tool.communicate(timeout=30)
        if tool.returncode != 0:
            fail("tavo send ended with %d: %s" % (tool.returncode, err))
        if out.splitlines() != [pairs(answer), pairs(second)]:
            fail("tavo send printed %r" % out)
        if "start no frame: 00" not in err or "wrong CRC: " + pairs(damaged) not in err:
            fail("dropped bytes not reported: %r" % err)
        host.close()
    finally:
        pty.stop()


def silent_peer(folder):
    """A read that gets no answer fails and says so; a write expects none."""
    import serial
    pty = PtyPair(folder)
    try:
        host = serial.Serial(pty.host, 115200, timeout=0.1)
        read = frame([0x83, 0x00, 0x00, 0x01])
        tool = tavo_send(pty.tool, 300, [read])
        out, err = tool.communicate(timeout=30)
        if tool.returncode != 1 or "no answer from " + pty.tool not in err:
            fail("a read without answer ended with %d: %r / %r" % (tool.returncode, out, err))
        write = frame([0x82, 0x00, 0x10, 0x00, 0x01])
        tool = tavo_send(pty.tool, 300, [write])
        out, err = tool.communicate(timeout=30)
        if tool.returncode != 0 or err:
            fail("a write ended with %d: %r" % (tool.returncode, err))
        host.close()
    finally:
        pty.stop()


def peer_disappears(folder):
    import serial
    pty = PtyPair(folder)
    try:
        host = serial.Serial(pty.host, 115200, timeout=0.1)
        request = frame([0x83, 0x00, 0x00, 0x01])
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        tool = tavo_send(pty.tool, 60000, [request])
        if read_exactly(host, len(request)) != request:
            fail("host did not receive the request")
        host.close()
        pty.stop()
        gone = time.monotonic()
        try:
            out, err = tool.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            tool.kill()
            fail("tavo send still runs 10 s after its peer vanished")
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu = (after.ru_utime + after.ru_stime) - (before.ru_utime + before.ru_stime)
        print("tool ended %.2f s after the peer vanished, %.2f s CPU" % (time.monotonic() - gone, cpu))
        if tool.returncode != 1:
            fail("expected exit code 1, got %d" % tool.returncode)
        if err.count("was closed because it failed") != 1:
            fail("the failure is not reported exactly once: %r" % err)
        if cpu > 2.0:
            fail("tavo send spun: %.2f s CPU" % cpu)
    finally:
        pty.stop()


def main():
    if shutil.which("socat") is None:
        print("SKIP: socat is not installed")
        return 77
    for scenario in (frames_both_ways, silent_peer, peer_disappears):
        with tempfile.TemporaryDirectory() as folder:
            scenario(folder)
            print("ok: " + scenario.__name__)
    return 0


if __name__ == "__main__":
    sys.exit(main())
